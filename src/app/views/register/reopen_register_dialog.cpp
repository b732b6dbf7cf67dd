/*
 * Confirmation dialog for reopening a register. "Confirmar" starts a request through a
 * RequestGate, whose busyChanged signal drives setBusy: the spinner shows, both buttons are
 * disabled and the dialog is locked while the request runs. The callback bound to the gate ignores
 * its result, so what happens after success or failure is left to RegisterController.
 */
#include "app/views/register/reopen_register_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/components/spinner.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "core/log.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pdv::app {

ReopenRegisterDialog::ReopenRegisterDialog(AppContext& context, QWidget* parent)
    : BusyDialog(parent), context_(context), gate_(new RequestGate(this)),
      cancel_(kit::button(QStringLiteral("CANCELAR"), kit::Tone::Text, this)),
      confirm_(kit::button(QStringLiteral("Confirmar"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(kit::title(QStringLiteral("REABRIR CAIXA"), this));
    auto* text = new QLabel(QStringLiteral("Deseja realmente reabrir o caixa?"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* actions = new QHBoxLayout;
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    cancel_->setToolTip(QStringLiteral("Esc"));
    // Cancelling rejects the dialog; it is disabled while busy, so a running request cannot be
    // abandoned through it.
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &ReopenRegisterDialog::confirm);
    connect(gate_, &RequestGate::busyChanged, this, &ReopenRegisterDialog::setBusy);
    // Focus lands on "Confirmar".
    setFocusProxy(confirm_);
}

bool ReopenRegisterDialog::isBusy() const {
    return gate_->isBusy();
}

void ReopenRegisterDialog::confirm() {
    // tryBegin gives no ticket while a request is already running, so repeated clicks start only
    // one; a dialog that has already finished starts none.
    const auto ticket = gate_->tryBegin();
    if (!ticket || isFinished())
        return;
    RegisterController::shared(context_)->reopenRegister(gate_->bind(*ticket, [](bool) {}));
}

// Both buttons are turned off and the dialog is locked for the whole request, and all of them are
// restored when the gate reports idle.
void ReopenRegisterDialog::setBusy(bool busy) {
    spinner_->setVisible(busy);
    confirm_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    setLocked(busy);
}

} // namespace pdv::app
