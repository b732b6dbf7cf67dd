/*
 * Closes the open register in two steps. On construction it asks the controller which register is
 * open and stores that id; only then can the inherited confirm flow send the deposit with the
 * closing value given at construction. A failed or empty check shows checkFailedText with a retry
 * button that repeats the query. After the backend accepts the close, a ClosingReportJob starts
 * for the same register with the typed notes, and the dialog accepts.
 */
#include "app/views/register/close_register_dialog.h"

#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/controllers/register_controller.h"
#include "app/views/register/closing_report_job.h"
#include "core/log.h"
#include "core/register/cash_texts.h"
#include "core/register/expected_cash.h"
#include "core/text/money_cents.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

CloseRegisterDialog::CloseRegisterDialog(AppContext& context, double amount, QWidget* parent)
    : AmountDialog({.title = QStringLiteral("FECHAR CAIXA"),
                    .prefix = QStringLiteral("R$"),
                    .placeholder = QStringLiteral("Depósito"),
                    .emptyIsZero = true,
                    .minimumWidth = 440,
                    .spacing = 14,
                    .enterConfirms = false},
                   parent),
      context_(context), amount_(amount), controller_(RegisterController::shared(context)),
      checkGate_(new RequestGate(this)), notes_(new QPlainTextEdit(this)),
      expectedCash_(new QLabel(this)), checkState_(new QLabel(this)),
      retry_(kit::button(QStringLiteral("Tentar novamente"), kit::Tone::Text, this)) {
    QVBoxLayout* column = fields();
    notes_->setPlaceholderText(QStringLiteral("Observações"));
    notes_->setMinimumHeight(96);
    kit::styleNotes(notes_);
    column->insertWidget(0, notes_);
    expectedCash_->setObjectName(QStringLiteral("expectedCash"));
    expectedCash_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
    // Both widgets are inserted at index 0, so the later one ends on top. The expected cash comes
    // first, then the notes, then the fields the base column already held.
    column->insertWidget(0, expectedCash_);
    setExpectedCash(std::nullopt);
    column->addLayout(kit::failureRow(checkState_, retry_));
    connect(retry_, &QPushButton::clicked, this, &CloseRegisterDialog::check);
    connect(checkGate_, &RequestGate::busyChanged, this, &CloseRegisterDialog::setWaiting);
    check();
}

void CloseRegisterDialog::check() {
    checkState_->hide();
    retry_->hide();
    controller_->openRegisterCheck(checkGate_->bind(
        checkGate_->next(), [this](core::ApiResult<std::vector<core::CheckCashier>> answer) {
            // An error and an empty list both count as failure, but only the error is logged.
            // cashierId_ stays unset, so isReady keeps reporting false.
            if (!answer || answer->empty()) {
                if (!answer)
                    core::logLine("cashier", "close: check failed: " + answer.error().describe());
                checkState_->setText(checkFailedText);
                checkState_->show();
                retry_->show();
                return;
            }
            // Only the first register in the answer is used. One without an id is stored as
            // noneOpen rather than left unset, which still counts as answered for isReady.
            cashierId_ = answer->front().id.value_or(core::CheckCashier::noneOpen);
            refreshActions();
        }));
}

void CloseRegisterDialog::setExpectedCash(std::optional<std::int64_t> cents) {
    // A missing value passes to the formatter as nullopt; a value in cents is converted to an
    // amount first.
    const auto amount = cents ? std::optional<double>(core::amountOf(*cents)) : std::nullopt;
    expectedCash_->setText(QString::fromUtf8(core::cashier::expectedCashLabel) + QLatin1Char(' ') +
                           QString::fromStdString(core::cashier::prefixedText(amount)));
}

bool CloseRegisterDialog::isReady() const {
    // Nothing is sent until the check has said which register is open.
    return cashierId_.has_value() && !checkGate_->isBusy();
}

void CloseRegisterDialog::send(double deposit, Done done) {
    // cashierId_ is dereferenced without a check. It is set only by a successful check, and
    // isReady reports false until then.
    controller_->closeRegister(*cashierId_, deposit, amount_, std::move(done));
}

void CloseRegisterDialog::whenAccepted() {
    // The job starts before accept() and is parented to the navigator, so it keeps running after
    // this dialog closes. AfterNextPage holds its message until the next page opens.
    ClosingReportJob::start(context_, *cashierId_, ClosingReportJob::Show::AfterNextPage,
                            notes_->toPlainText());
    accept();
}

void CloseRegisterDialog::busyChanged(bool busy) {
    notes_->setReadOnly(busy);
}

} // namespace pdv::app
