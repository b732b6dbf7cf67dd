/*
 * Runs the dialog that records a withdrawal or a top-up in the entry category it was given. The
 * constructor puts an EntriesController into the controller registry and the destructor removes
 * it. "Realizar" and Enter in the amount field both call submit. submit reads the amount, takes a
 * ticket from the RequestGate and sends categoryId_, an empty description and the amount. The
 * gate's busyChanged locks the dialog through setBusy until the bound callback has run.
 */
#include "app/views/cashier/sangria_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/entry_controller.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "core/cashier/cash_texts.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

SangriaModal::SangriaModal(AppContext& context, std::int64_t categoryId, const QString& name,
                           QWidget* parent)
    : BusyDialog(parent), context_(context), categoryId_(categoryId),
      controller_(context.controllers.put(std::make_shared<EntriesController>(context))),
      gate_(new RequestGate(this)),
      amount_(new MoneyField(QStringLiteral("Valor em dinheiro"), QStringLiteral("R$ "), this)),
      close_(kit::button(QStringLiteral("Fechar"), kit::Tone::Text, this)),
      submit_(kit::button(QStringLiteral("Realizar"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    // The title joins the given name to "Realizar "; for example, the name "Sangria" gives
    // "Realizar Sangria".
    layout->addWidget(kit::title(QStringLiteral("Realizar ") + name, this));
    layout->addWidget(amount_);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(close_);
    actions->addWidget(submit_);
    layout->addLayout(actions);
    submit_->setToolTip(QStringLiteral("Enter"));
    close_->setToolTip(QStringLiteral("Esc"));
    // "Fechar" rejects this dialog directly. While a request runs, setBusy has disabled it.
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(submit_, &QPushButton::clicked, this, &SangriaModal::submit);
    connect(amount_, &MoneyField::submitted, this, &SangriaModal::submit);
    connect(gate_, &RequestGate::busyChanged, this, &SangriaModal::setBusy);
    setFocusProxy(amount_);
}

SangriaModal::~SangriaModal() {
    context_.controllers.remove(controller_);
}

bool SangriaModal::isBusy() const {
    return gate_->isBusy();
}

void SangriaModal::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    // Focuses the amount field after the dialog is shown. Unlike the register dialog, the existing
    // text is not selected.
    QTimer::singleShot(0, amount_->edit(),
                       [edit = amount_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void SangriaModal::submit() {
    if (isFinished() || gate_->isBusy())
        return;
    // An amount that readTypedAmount cannot parse returns here, with no message and no request.
    const auto amount = core::cashier::readTypedAmount(amount_->text().toStdString());
    if (!amount)
        return;
    // A refused ticket means a request is already under way, so nothing more is sent.
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    // std::string() is the empty description sent with every entry from this dialog.
    controller_->create(categoryId_, std::string(), *amount,
                        gate_->bind(*ticket, [this](bool accepted) {
                            // On acceptance popToFirst pops the navigator back to its first entry,
                            // which closes this dialog and the ones stacked under it. On a refusal
                            // the caret goes back to the amount, which is kept.
                            if (accepted)
                                context_.navigator.popToFirst();
                            else
                                amount_->edit()->setFocus(Qt::OtherFocusReason);
                        }));
}

void SangriaModal::setBusy(bool busy) {
    spinner_->setVisible(busy);
    submit_->setEnabled(!busy);
    close_->setEnabled(!busy);
    amount_->edit()->setReadOnly(busy);
    setLocked(busy);
}

} // namespace pdv::app
