/*
 * Builds the single-field code dialog: an empty text is refused with the given message, and any
 * other text reaches the callback.
 */
#include "app/views/sale/barcode_dialog.h"

#include <QLineEdit>

namespace pdv::app {

BarcodeDialog::BarcodeDialog(std::function<void(const QString&)> callback, QWidget* parent)
    : SingleFieldDialog(
          {.title = QStringLiteral("Código de Barras"),
           .prompt = QStringLiteral("Informe o código de barras do produto"),
           .refusal = QStringLiteral("Por favor, insira um valor")},
          new QLineEdit, [](const QString& code) { return !code.isEmpty(); }, std::move(callback),
          parent) {
    // Asks input methods for digits; the barcodeField property set next makes BarcodeReader leave
    // keystrokes in this field alone.
    field()->setInputMethodHints(Qt::ImhDigitsOnly);
    field()->setProperty("barcodeField", true);
}

} // namespace pdv::app
