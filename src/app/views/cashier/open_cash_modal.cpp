/*
 * Runs the dialog that opens the register with a typed cash amount. The constructor puts a
 * CashierController into the context's controller registry and the destructor removes it, so that
 * registration lasts as long as the dialog. "Abrir" and Enter in the amount field both lead to
 * confirm. confirm checks the text, takes a ticket from the RequestGate and gives the controller a
 * callback bound to that ticket. The gate's busyChanged drives setBusy, which freezes the buttons
 * and the field while the request runs. "Cancelar" and Escape send the operator to the sales home
 * instead of only closing the dialog.
 */
#include "app/views/cashier/open_cash_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/controllers/cashier_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "core/cashier/cash_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

OpenCashModal::OpenCashModal(AppContext& context, QWidget* parent)
    : BusyDialog(parent), context_(context),
      controller_(context.controllers.put(std::make_shared<CashierController>(context))),
      gate_(new RequestGate(this)),
      amount_(new MoneyField(QStringLiteral("Valor em dinheiro"), QStringLiteral("R$ "), this)),
      cancel_(kit::button(QStringLiteral("Cancelar"), kit::Tone::Text, this)),
      open_(kit::button(QStringLiteral("Abrir"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    // The layer behind ignores clicks: the register must be opened or the operator sent on.
    setDismissible(false);
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(kit::title(QStringLiteral("Abrir Caixa"), this));
    // The field starts at "0,00". showEvent selects that text, so the first digit typed replaces
    // it.
    amount_->setText(QStringLiteral("0,00"));
    layout->addWidget(amount_);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    // The spinner keeps its slot in the row but stays hidden until setBusy shows it for a running
    // request.
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(open_);
    layout->addLayout(actions);
    open_->setToolTip(QStringLiteral("Enter"));
    cancel_->setToolTip(QStringLiteral("Esc"));
    connect(open_, &QPushButton::clicked, this, &OpenCashModal::confirm);
    // Enter in the field submits just as the button does. The guards in confirm make a repeated
    // submit during a request do nothing.
    connect(amount_, &MoneyField::submitted, this, &OpenCashModal::confirm);
    connect(cancel_, &QPushButton::clicked, this, &OpenCashModal::cancel);
    connect(gate_, &RequestGate::busyChanged, this, &OpenCashModal::setBusy);
    setFocusProxy(amount_);
}

// Takes out of the shared registry the controller that the constructor put there.
OpenCashModal::~OpenCashModal() {
    context_.controllers.remove(controller_);
}

bool OpenCashModal::isBusy() const {
    return gate_->isBusy();
}

void OpenCashModal::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    // After the first frame the whole amount is selected, so typing replaces it.
    QTimer::singleShot(0, amount_->edit(), [edit = amount_->edit()] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void OpenCashModal::keyPressEvent(QKeyEvent* event) {
    // Escape is "Cancelar": a sale cannot be rung up without a register, so the operator is
    // never left on the sale screen with none open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    BusyDialog::keyPressEvent(event);
}

void OpenCashModal::confirm() {
    // Nothing is sent once the dialog has finished, and a second submit is ignored while a request
    // is in flight.
    if (isFinished() || gate_->isBusy())
        return;
    // An empty field is checked first, with trimmed(), so a field holding only spaces gets the
    // "required" message rather than the invalid-value message.
    if (amount_->text().trimmed().isEmpty()) {
        amount_->setError(requiredText);
        return;
    }
    const auto amount = core::cashier::readTypedAmount(amount_->text().toStdString());
    if (!amount) {
        amount_->setError(QStringLiteral("Informe um valor válido, por exemplo 150,00."));
        return;
    }
    // Clears any message left over from an earlier refusal before sending.
    amount_->setError({});
    const auto ticket = gate_->tryBegin();
    // tryBegin can still refuse a ticket; in that case nothing is sent.
    if (!ticket)
        return;
    // The callback runs through the gate under this ticket. If the backend accepted, accept()
    // closes the dialog. If it refused, the typed amount stays and the caret goes back to the
    // field for another try.
    controller_->create(*amount, gate_->bind(*ticket, [this](bool accepted) {
        if (accepted)
            accept();
        else
            amount_->edit()->setFocus(Qt::OtherFocusReason);
    }));
}

void OpenCashModal::cancel() {
    // While a request runs, cancelling does nothing, so the operator cannot leave part-way through
    // an open. Otherwise it navigates to the Vendas home rather than rejecting the dialog.
    if (gate_->isBusy())
        return;
    context_.navigator.open(Route::home(core::ShellPosition::Vendas));
}

void OpenCashModal::setBusy(bool busy) {
    spinner_->setVisible(busy);
    open_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    amount_->edit()->setReadOnly(busy);
    setLocked(busy);
}

} // namespace pdv::app
