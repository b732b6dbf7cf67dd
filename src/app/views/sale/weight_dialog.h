#pragma once

#include "app/components/single_field_dialog.h"

#include <functional>

namespace pdv::app {

// The weight dialog: "Balança", one weight field ("KG") with the weight variant of the amount
// rule (a comma before the last three digits), starting with the initial weight (1 shows 1,0),
// whole text selected so the first digit replaces it. Enter or "CONFIRMAR" reads the text with ","
// as the point (,500 is 0.5), closes and calls back once with the weight in kilograms; an empty
// field, or one that reads as no weight at all (0,000), shows "Por favor, insira um valor" and
// keeps the dialog. "FECHAR" or Escape closes without calling back.
class WeightDialog : public SingleFieldDialog {
    Q_OBJECT
public:
    WeightDialog(double initialWeight, std::function<void(double kilograms)> callback,
                 QWidget* parent = nullptr);
};

} // namespace pdv::app
