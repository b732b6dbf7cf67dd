#pragma once

#include "app/components/busy_dialog.h"

#include <cstdint>
#include <memory>

class QPushButton;

namespace pdv::app {

struct AppContext;
class CashierController;
class MoneyField;
class RequestGate;
class Spinner;

// "Alterar Valor de Abertura": a new opening amount for the register. The field starts with the
// current amount in its shortest form with a comma (100 shows 100,0). "CONFIRMAR" (or Enter)
// sends it and waits, busy; on success a fresh sale screen follows, on a refusal the typed amount
// stays. "FECHAR" (or Escape) closes.
class EditModal : public BusyDialog {
    Q_OBJECT
public:
    EditModal(AppContext& context, double startAmount, std::int64_t cashierId,
              QWidget* parent = nullptr);
    ~EditModal() override;

    MoneyField* amountField() const { return amount_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }
    bool isBusy() const;

    static inline const QString requiredText = QStringLiteral("Por favor, insira um valor");

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void setBusy(bool busy);

    AppContext& context_;
    std::int64_t cashierId_;
    std::shared_ptr<CashierController> controller_;
    RequestGate* gate_;
    MoneyField* amount_;
    QPushButton* close_;
    QPushButton* confirm_;
    Spinner* spinner_;
};

} // namespace pdv::app
