#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QPushButton;
class QScrollArea;

namespace pdv::app {

struct AppContext;
class LabelledField;
class StockController;

namespace stock {

// "NOVO INSUMO": a new material with its name, the quantity in stock and the minimum quantity (for
// the alert). "CONFIRMAR" (or Enter) checks the three fields and sends; the dialog stays open and
// busy until the backend answers: once it took the material, `onMaterialCreated` runs (the list
// reloads) and the dialog closes (accepted); on a refusal the "Erro" dialog says why and everything
// typed stays. "CANCELAR" and Escape close it (rejected) while nothing is being sent.
class NewMaterialDialog : public Dialog {
    Q_OBJECT
public:
    NewMaterialDialog(AppContext& context, std::function<void()> onMaterialCreated,
                      QWidget* parent = nullptr);

    LabelledField* nameField() const { return name_; }
    LabelledField* availableField() const { return available_; }
    LabelledField* minimumField() const { return minimum_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    StockController* controller() const { return controller_; }

    void confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyBusy();

    std::function<void()> onMaterialCreated_;
    StockController* controller_;
    LabelledField* name_;
    LabelledField* available_;
    LabelledField* minimum_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    QScrollArea* scroll_;
};

} // namespace stock
} // namespace pdv::app
