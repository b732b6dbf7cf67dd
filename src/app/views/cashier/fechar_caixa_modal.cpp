/*
 * Builds the close-register dialog and runs the close in two stages. check asks the API which
 * register is open and stores its id in cashierId_. confirm reads the deposit and calls the
 * controller's closeCashier. checkGate_ carries the check and closeGate_ the close. Both
 * busyChanged signals reach setBusy with the close gate's state, and setBusy reads the check gate
 * itself. So the spinner shows during either request, but only the close locks the dialog. The
 * session's cashierID is set to noneOpen before the close is sent and put back on a refusal; on
 * success a ClosingReportJob starts.
 */
#include "app/views/cashier/fechar_caixa_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/controllers/cashier_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/style/theme.h"
#include "app/views/cashier/closing_report_job.h"
#include "core/api/api_service.h"
#include "core/cashier/cash_texts.h"
#include "core/log.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace keys = core::session_keys;

// amount is kept and passed unchanged to closeCashier.
FecharCaixaModal::FecharCaixaModal(AppContext& context, double amount, QWidget* parent)
    : BusyDialog(parent), context_(context), amount_(amount),
      controller_(context.controllers.put(std::make_shared<CashierController>(context))),
      checkGate_(new RequestGate(this)), closeGate_(new RequestGate(this)),
      notes_(new QPlainTextEdit(this)),
      deposit_(new MoneyField(QString(), QStringLiteral("R$"), this)),
      checkState_(new QLabel(this)),
      retry_(kit::button(QStringLiteral("Tentar novamente"), kit::Tone::Text, this)),
      close_(kit::button(QStringLiteral("Fechar"), kit::Tone::Text, this)),
      confirm_(kit::button(QStringLiteral("Confirmar"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(kit::title(QStringLiteral("FECHAR CAIXA"), this));
    notes_->setPlaceholderText(QStringLiteral("Observações"));
    notes_->setMinimumHeight(96);
    notes_->setTabChangesFocus(true);
    notes_->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { border: 1px solid #AEB8BF; border-radius: 6px; padding: 6px; }"));
    layout->addWidget(notes_);
    deposit_->edit()->setPlaceholderText(QStringLiteral("Depósito"));
    layout->addWidget(deposit_);
    auto* state = new QHBoxLayout;
    checkState_->setWordWrap(true);
    checkState_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    state->addWidget(checkState_, 1);
    state->addWidget(retry_);
    checkState_->hide();
    retry_->hide();
    layout->addLayout(state);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(close_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    close_->setToolTip(QStringLiteral("Esc"));
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &FecharCaixaModal::confirm);
    connect(retry_, &QPushButton::clicked, this, &FecharCaixaModal::check);
    // A check only affects the spinner and the confirm button: setBusy gets the close gate's
    // state, not the check's.
    connect(checkGate_, &RequestGate::busyChanged, this, [this] { setBusy(closeGate_->isBusy()); });
    connect(closeGate_, &RequestGate::busyChanged, this, &FecharCaixaModal::setBusy);
    setFocusProxy(deposit_);
    // The open-register check starts at construction.
    check();
}

FecharCaixaModal::~FecharCaixaModal() {
    context_.controllers.remove(controller_);
}

bool FecharCaixaModal::isBusy() const {
    return closeGate_->isBusy();
}

void FecharCaixaModal::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    QTimer::singleShot(0, deposit_->edit(),
                       [edit = deposit_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void FecharCaixaModal::check() {
    checkState_->hide();
    retry_->hide();
    context_.api.checkCashier(checkGate_->bind(
        checkGate_->next(), [this](core::ApiResult<std::vector<core::CheckCashier>> answer) {
            // A failed call and an empty list both show checkFailedText with retry. cashierId_
            // keeps its previous value.
            if (!answer || answer->empty()) {
                if (!answer)
                    core::logLine("cashier", "close: check failed: " + answer.error().describe());
                checkState_->setText(checkFailedText);
                checkState_->show();
                retry_->show();
                return;
            }
            // The first entry's id is used. An entry without an id stores noneOpen, which still
            // counts as a value for confirm.
            cashierId_ = answer->front().id.value_or(core::CheckCashier::noneOpen);
            // Refreshes the buttons now that an id is known.
            setBusy(closeGate_->isBusy());
        }));
    // Refreshes the spinner and confirm button as soon as the check is sent.
    setBusy(closeGate_->isBusy());
}

void FecharCaixaModal::confirm() {
    // Nothing happens until the check has said which register is open.
    if (isFinished() || !cashierId_ || closeGate_->isBusy())
        return;
    const auto deposit = core::cashier::readDeposit(deposit_->text().toStdString());
    if (!deposit) {
        // An unreadable deposit shows invalidDepositText and returns focus to the field, and
        // nothing is sent.
        deposit_->setError(invalidDepositText);
        deposit_->edit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto ticket = closeGate_->tryBegin();
    if (!ticket)
        return;
    // The id is copied into the callback so a refusal restores exactly the register being closed.
    const std::int64_t cashierId = *cashierId_;
    // The register counts as closed at once, before the backend answers.
    context_.session.write(keys::cashierID, core::Json(core::CheckCashier::noneOpen));
    controller_->closeCashier(
        *deposit, amount_, closeGate_->bind(*ticket, [this, cashierId](bool accepted) {
            if (!accepted) {
                // Still open on the backend: the station says so again.
                context_.session.write(keys::cashierID, core::Json(cashierId));
                deposit_->edit()->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The report job starts before accept, with its display set to AfterNextPage.
            ClosingReportJob::start(context_, cashierId, ClosingReportJob::Show::AfterNextPage);
            accept();
        }));
}

void FecharCaixaModal::setBusy(bool busy) {
    const bool checking = checkGate_->isBusy();
    spinner_->setVisible(busy || checking);
    // Confirm needs no close pending, no check running and a checked id. If the check failed,
    // cashierId_ is empty and confirm stays disabled even with a valid deposit.
    confirm_->setEnabled(!busy && !checking && cashierId_.has_value());
    // Close stays enabled during a check; only a pending close disables it.
    close_->setEnabled(!busy);
    setLocked(busy);
    deposit_->edit()->setReadOnly(busy);
    notes_->setReadOnly(busy);
}

} // namespace pdv::app
