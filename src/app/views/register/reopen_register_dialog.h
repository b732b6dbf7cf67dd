#pragma once

#include "app/components/busy_dialog.h"

class QPushButton;

namespace pdv::app {

struct AppContext;
class RequestGate;
class Spinner;

// "REABRIR CAIXA": "Deseja realmente reabrir o caixa?". "Confirmar" asks the backend to reopen the
// operator's most recently closed register and waits, busy; on success the whole navigation is
// replaced by the sale screen; on a refusal the "Erro" dialog says why and the confirmation stays.
// "CANCELAR" (or Escape) closes it.
class ReopenRegisterDialog : public BusyDialog {
    Q_OBJECT
public:
    explicit ReopenRegisterDialog(AppContext& context, QWidget* parent = nullptr);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool isBusy() const;

private:
    void confirm();
    void setBusy(bool busy);

    AppContext& context_;
    RequestGate* gate_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    Spinner* spinner_;
};

} // namespace pdv::app
