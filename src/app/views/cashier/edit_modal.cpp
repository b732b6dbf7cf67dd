/*
 * Builds the dialog that changes a register's opening amount. The money field is prefilled from
 * startAmount. confirm validates the typed text, then sends it through the CashierController's
 * newStartAmount under gate_. gate_'s busyChanged drives setBusy, which shows the spinner and
 * freezes the inputs. The controller is registered for the dialog's lifetime and removed in the
 * destructor.
 */
#include "app/views/cashier/edit_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/controllers/cashier_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/style/theme.h"
#include "core/cashier/cash_texts.h"
#include "core/text/number_text.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

EditModal::EditModal(AppContext& context, double startAmount, std::int64_t cashierId,
                     QWidget* parent)
    : BusyDialog(parent), context_(context), cashierId_(cashierId),
      controller_(context.controllers.put(std::make_shared<CashierController>(context))),
      gate_(new RequestGate(this)), amount_(new MoneyField(QString(), QStringLiteral("R$"), this)),
      close_(kit::button(QStringLiteral("FECHAR"), kit::Tone::Text, this)),
      confirm_(kit::button(QStringLiteral("CONFIRMAR"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(kit::title(QStringLiteral("Alterar Valor de Abertura"), this));
    // The core's plain number text gets its dot turned into a comma: a text of "150.5" shows as
    // "150,5".
    amount_->setText(QString::fromStdString(core::plainText(startAmount)).replace('.', ','));
    amount_->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    layout->addWidget(amount_);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(close_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    confirm_->setToolTip(QStringLiteral("Enter"));
    close_->setToolTip(QStringLiteral("Esc"));
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &EditModal::confirm);
    // Pressing Enter in the field confirms, exactly as the button does.
    connect(amount_, &MoneyField::submitted, this, &EditModal::confirm);
    connect(gate_, &RequestGate::busyChanged, this, &EditModal::setBusy);
    setFocusProxy(amount_);
}

EditModal::~EditModal() {
    context_.controllers.remove(controller_);
}

// Busy means a newStartAmount request is pending.
bool EditModal::isBusy() const {
    return gate_->isBusy();
}

void EditModal::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    // Focus is deferred until the show has completed, and the call is dropped if the edit is
    // destroyed first.
    QTimer::singleShot(0, amount_->edit(),
                       [edit = amount_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void EditModal::confirm() {
    if (isFinished() || gate_->isBusy())
        return;
    // Blank or whitespace-only text gets the required message. Text that is present but unreadable
    // gets the example message below.
    if (amount_->text().trimmed().isEmpty()) {
        amount_->setError(requiredText);
        return;
    }
    const auto amount = core::cashier::readTypedAmount(amount_->text().toStdString());
    if (!amount) {
        amount_->setError(QStringLiteral("Informe um valor válido, por exemplo 150,00."));
        return;
    }
    // With no ticket from the gate, nothing is sent.
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    controller_->newStartAmount(cashierId_, *amount, gate_->bind(*ticket, [this](bool accepted) {
        // Success closes the dialog. A refusal keeps the typed amount and puts focus back in the
        // field.
        if (accepted)
            accept();
        else
            amount_->edit()->setFocus(Qt::OtherFocusReason);
    }));
}

void EditModal::setBusy(bool busy) {
    spinner_->setVisible(busy);
    confirm_->setEnabled(!busy);
    close_->setEnabled(!busy);
    // While busy the field is made read-only rather than disabled.
    amount_->edit()->setReadOnly(busy);
    setLocked(busy);
}

} // namespace pdv::app
