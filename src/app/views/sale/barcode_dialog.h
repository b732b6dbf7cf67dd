#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::app {

// The code dialog ("INSERIR CÓDIGO", F6): "Código de Barras", one field focused when it opens.
// Enter or "CONFIRMAR" with an empty field shows "Por favor, insira um valor" and keeps the
// dialog; otherwise it closes and calls back once with the text. "FECHAR" or Escape closes
// without calling back. A scanner read into its field is the field's own (the barcode reader
// leaves it alone): its Enter confirms the dialog.
class BarcodeDialog : public Dialog {
    Q_OBJECT
public:
    explicit BarcodeDialog(std::function<void(const QString& code)> callback,
                           QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    std::function<void(const QString&)> callback_;
    QLineEdit* field_;
    QLabel* message_;
    QPushButton* close_;
    QPushButton* confirm_;
};

} // namespace pdv::app
