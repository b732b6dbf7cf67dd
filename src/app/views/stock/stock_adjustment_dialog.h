#pragma once

#include "app/navigation/dialog.h"

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace pdv::app {

struct AppContext;
class StockController;
class LabelledField;

namespace stock {

// "Novo Ajuste": records an entry into ("Entrada", the initial choice) or an exit from ("Saída")
// stock of one product or material, named under the title. "SALVAR" (or Enter) checks the fields,
// sends the adjustment and waits for the backend: the dialog stays open and busy meanwhile; once
// the backend took it, the dialog closes and `onSaved` runs (the list reloads); on a refusal the
// "Erro" dialog says why and everything typed stays. "CANCELAR" and Escape close it while nothing
// is being sent.
class StockAdjustmentDialog : public Dialog {
    Q_OBJECT
public:
    StockAdjustmentDialog(AppContext& context, std::int64_t id, const QString& name,
                          std::function<void()> onSaved, QWidget* parent = nullptr);

    // The product's or material's name as shown under the title.
    QString subject() const;

    LabelledField* quantityField() const { return quantity_; }
    LabelledField* reasonField() const { return reason_; }
    QPushButton* entryButton() const { return entry_; }
    QPushButton* exitButton() const { return exit_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool isEntry() const { return isEntry_; }
    StockController* controller() const { return controller_; }

    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setEntry(bool entry);
    void applyBusy();

    std::int64_t id_;
    std::function<void()> onSaved_;
    StockController* controller_;
    LabelledField* quantity_;
    LabelledField* reason_;
    QPushButton* entry_;
    QPushButton* exit_;
    QPushButton* cancel_;
    QPushButton* save_;
    QScrollArea* scroll_;
    QLabel* subject_;
    bool isEntry_ = true;
};

} // namespace stock
} // namespace pdv::app
