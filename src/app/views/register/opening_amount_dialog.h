#pragma once

#include "app/components/amount_dialog.h"

#include <cstdint>
#include <memory>

namespace pdv::app {

struct AppContext;
class RegisterController;

// "Alterar Valor de Abertura": a new opening amount for the register. The field starts with the
// current amount in its shortest form with a comma (100 shows 100,0). "CONFIRMAR" (or Enter)
// sends it and waits, busy; on success a fresh sale screen follows, on a refusal the typed amount
// stays. "FECHAR" (or Escape) closes.
class OpeningAmountDialog : public AmountDialog {
    Q_OBJECT
public:
    OpeningAmountDialog(AppContext& context, double startAmount, std::int64_t cashierId,
                        QWidget* parent = nullptr);

    QPushButton* closeButton() const { return cancelButton(); }

    static inline const QString requiredText = QStringLiteral("Por favor, insira um valor");

protected:
    void send(double amount, Done done) override;

private:
    std::int64_t cashierId_;
    std::shared_ptr<RegisterController> controller_;
};

} // namespace pdv::app
