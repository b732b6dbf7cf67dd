#pragma once

#include "app/components/single_field_dialog.h"

#include <functional>

namespace pdv::app {

// The code dialog ("INSERIR CÓDIGO", F6): "Código de Barras", one field focused when it opens.
// Enter or "CONFIRMAR" with an empty field shows "Por favor, insira um valor" and keeps the
// dialog; otherwise it closes and calls back once with the text. "FECHAR" or Escape closes
// without calling back. A scanner read into its field is the field's own (the barcode reader
// leaves it alone): its Enter confirms the dialog.
class BarcodeDialog : public SingleFieldDialog {
    Q_OBJECT
public:
    explicit BarcodeDialog(std::function<void(const QString& code)> callback,
                           QWidget* parent = nullptr);
};

} // namespace pdv::app
