/*
 * `confirm` reads the typed amount and lets the subclass check its fields. It then takes a ticket
 * from the dialog's own RequestGate and passes the amount to `send` with a bound answer handler.
 * The gate's `busyChanged` drives `setBusy`, which shows the spinner, disables the buttons, makes
 * the field read-only and locks the dialog. `waiting_` keeps the spinner up while a subclass waits
 * on its own check.
 */
#include "app/components/amount_dialog.h"

#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/initial_focus.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/style/theme.h"
#include "core/register/cash_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

AmountDialog::AmountDialog(const Setup& setup, QWidget* parent)
    : BusyDialog(parent), setup_(setup), gate_(new RequestGate(this)), fields_(new QVBoxLayout),
      amount_(new MoneyField(setup.label, setup.prefix, this)),
      cancel_(kit::button(setup.cancelText, kit::Tone::Text, this)),
      confirm_(kit::button(setup.confirmText, kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(setup.minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(setup.spacing);
    layout->addWidget(kit::title(setup.title, this));
    fields_->setSpacing(setup.spacing);
    amount_->setText(setup.initial);
    if (!setup.placeholder.isEmpty())
        amount_->edit()->setPlaceholderText(setup.placeholder);
    fields_->addWidget(amount_);
    layout->addLayout(fields_, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    confirm_->setToolTip(QStringLiteral("Enter"));
    cancel_->setToolTip(QStringLiteral("Esc"));
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(confirm_, &QPushButton::clicked, this, &AmountDialog::confirm);
    if (setup.enterConfirms)
        connect(amount_, &MoneyField::submitted, this, &AmountDialog::confirm);
    else
        confirm_->setToolTip(QString());
    connect(gate_, &RequestGate::busyChanged, this, &AmountDialog::setBusy);
    setFocusProxy(amount_);
    focusWhenShown(amount_->edit(),
                   setup.initial.isEmpty() ? InitialText::Keep : InitialText::Selected);
}

bool AmountDialog::isBusy() const {
    return gate_->isBusy();
}

void AmountDialog::cancel() {
    // While a request is out, cancel is ignored, so the dialog stays open until the backend
    // answers.
    if (!gate_->isBusy())
        reject();
}

void AmountDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !isLocked()) {
        cancel();
        return;
    }
    BusyDialog::keyPressEvent(event);
}

void AmountDialog::confirm() {
    // The press does nothing if the dialog is finished, a request is already out, or the subclass
    // is not ready, so a double Enter sends only once.
    if (isFinished() || gate_->isBusy() || !isReady())
        return;
    const QString typed = amount_->text().trimmed();
    std::optional<double> amount;
    // Example: with `emptyIsZero`, an empty field sends 0.0. Without it, the field shows
    // `emptyText`, focus returns to it and no ticket is taken.
    if (typed.isEmpty() && setup_.emptyIsZero) {
        amount = 0.0;
    } else if (typed.isEmpty()) {
        amount_->setError(setup_.emptyText);
    } else {
        amount = core::cashier::readTypedAmount(typed.toStdString());
        if (!amount)
            amount_->setError(unreadableText());
    }
    if (!amount) {
        amount_->edit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    amount_->setError({});
    if (!checkFields())
        return;
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    // The handler runs only while this dialog's gate exists and the ticket is still current. The
    // busy state has already ended by then, so `whenAccepted` may close the dialog or begin
    // another request.
    send(*amount, gate_->bind(*ticket, [this](bool accepted) {
        if (accepted)
            whenAccepted();
        else
            amount_->edit()->setFocus(Qt::OtherFocusReason);
    }));
}

void AmountDialog::refreshActions() {
    // Reapplies the current busy state so that confirm's enabled state reflects a changed
    // `isReady`.
    setBusy(gate_->isBusy());
}

void AmountDialog::setWaiting(bool waiting) {
    waiting_ = waiting;
    refreshActions();
}

void AmountDialog::setBusy(bool busy) {
    // The spinner shows for a request or for a subclass wait. Confirm needs both no request out
    // and `isReady`.
    spinner_->setVisible(busy || waiting_);
    confirm_->setEnabled(!busy && isReady());
    cancel_->setEnabled(!busy);
    amount_->edit()->setReadOnly(busy);
    setLocked(busy);
    // The subclass hook runs last so its fields follow the state just applied.
    busyChanged(busy);
}

} // namespace pdv::app
