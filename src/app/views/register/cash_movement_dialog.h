#pragma once

#include "app/components/amount_dialog.h"

#include <cstdint>
#include <memory>

namespace pdv::app {

struct AppContext;
class RegisterController;

// "Realizar Sangria" / "Realizar Complemento": a withdrawal or a top-up of the open register, in
// the category the session names ("pickupID", "complementID"). "Realizar" (or Enter) sends the
// amount with an empty description and waits, busy; when the backend accepts, this dialog closes
// and the entries list beneath it stays for the next entry. "Fechar" (or Escape) closes this
// dialog only.
class CashMovementDialog : public AmountDialog {
    Q_OBJECT
public:
    CashMovementDialog(AppContext& context, std::int64_t categoryId, const QString& name,
                       QWidget* parent = nullptr);

    std::int64_t categoryId() const { return categoryId_; }
    QPushButton* submitButton() const { return confirmButton(); }
    QPushButton* closeButton() const { return cancelButton(); }

signals:
    // The backend recorded the withdrawal or top-up.
    void recorded();

protected:
    void send(double amount, Done done) override;
    void whenAccepted() override;

private:
    std::int64_t categoryId_;
    std::shared_ptr<RegisterController> controller_;
};

} // namespace pdv::app
