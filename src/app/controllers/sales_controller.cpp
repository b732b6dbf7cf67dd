/*
 * Posts a sale and drives what follows. A success brings the post-sale dialog and a resend of
 * pending fiscal documents; a refusal brings an error dialog; an unknown outcome brings a check
 * dialog asking the backend whether the sale was stored. An unconfirmed post is held in
 * unconfirmed_, so posting the same cart again opens the check instead of a second post. One Flow
 * per finished sale lets later dialogs wait until the screen has returned to a new sale. A count
 * of device jobs drives busyChanged and, after a short delay, a busy card.
 */
#include "app/controllers/sales_controller.h"

#include "app/application/app_context.h"
#include "app/async/blocking_worker.h"
#include "app/async/guarded.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/views/sales/completion/busy_card.h"
#include "app/views/sales/completion/post_check_dialog.h"
#include "app/views/sales/completion/post_sale_dialog.h"
#include "core/api/api_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/log.h"
#include "core/sale/sale_completion.h"
#include "core/sat/session_number.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QTimer>

namespace pdv::app {

namespace {

// The delay before returnLater opens a fresh sale screen.
constexpr int kReturnAfterMs = 2000;
// Device and printer work shorter than this shows no busy card (a receipt takes milliseconds).
constexpr int kBusyCardDelayMs = 300;

// The network failed or the answer could not be read: the sale may be stored all the same.
bool outcomeUnknown(const core::ApiError& error) {
    // HTTP 201 means the backend created something, so an unreadable 201 reply may still mean a
    // stored sale. Any other parse error, or a refused request, counts as a refusal.
    return error.kind == core::ApiError::Kind::Network ||
           (error.kind == core::ApiError::Kind::Parse && error.status == 201);
}

} // namespace

SalesController::SalesController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), random_(std::make_shared<core::StandardRandomSource>()),
      busyDelay_(new QTimer(this)) {
    busyDelay_->setSingleShot(true);
    busyDelay_->setInterval(kBusyCardDelayMs);
    // The timer is single-shot: it is started when jobs go from zero to one and stopped when they
    // return to zero. If it fires, it shows the card only while jobs remain.
    connect(busyDelay_, &QTimer::timeout, this, &SalesController::showBusyCard);
}

SalesController::~SalesController() = default;

std::shared_ptr<SalesController> SalesController::shared(AppContext& context) {
    return context.controllers.findOrPut<SalesController>(
        [&context] { return std::make_shared<SalesController>(context); });
}

// Posting ----------------------------------------------------------------------------------------

void SalesController::create(core::SaleDraft draft, PostProgress progress) {
    if (unconfirmed_ && core::sameCart(unconfirmed_->draft, draft)) {
        // The same cart whose post is still unconfirmed (paid the same way or not): check, never
        // post it again on a guess.
        unconfirmed_->progress = std::move(progress);
        // The new progress replaces the earlier one, so only the latest caller hears Unconfirmed
        // and, later, the check's outcome.
        if (unconfirmed_->progress)
            unconfirmed_->progress(PostOutcome::Unconfirmed);
        openPostCheck();
        return;
    }
    const auto& header = draft.header;
    // Only the header fields, rows and payments are sent. The draft is captured by value because
    // posted and unconfirmed need it after create has returned.
    context_.api.postSales(
        header.customer_id, header.total, header.subtotal, header.discount, header.cashier_id,
        header.salesman_id, draft.rows, draft.payments,
        guarded(this, [this, draft, progress](core::ApiResult<bool> answer) {
            if (answer)
                return posted(draft, progress);
            core::logLine("sale", "postSales falhou: " + answer.error().describe());
            // An unknown outcome keeps the draft for a check rather than reporting a refusal.
            // Every other error reports Refused and shows the error dialog.
            if (outcomeUnknown(answer.error()))
                return unconfirmed(draft, progress);
            if (progress)
                progress(PostOutcome::Refused);
            showErrorDialog(context_.navigator,
                            QStringLiteral("Não foi possivel realizar a venda!"));
        }));
}

void SalesController::posted(const core::SaleDraft& draft, const PostProgress& progress) {
    // A success for the cart awaiting confirmation clears that entry, so the next post of that
    // cart goes to the backend again.
    if (unconfirmed_ && core::sameCart(unconfirmed_->draft, draft))
        unconfirmed_.reset();
    // The sale id is whatever the session holds under idXML after the post. If it is missing, 0 is
    // used and passed on to the dialog and the resend.
    const std::int64_t saleId = context_.session.readInt(core::session_keys::idXML).value_or(0);
    if (progress)
        progress(PostOutcome::Posted);
    showPostSaleDialog(saleId);
    sendPendingCfes(saleId);
}

void SalesController::unconfirmed(core::SaleDraft draft, PostProgress progress) {
    // Assignment discards any earlier unconfirmed draft, even one for a different cart.
    unconfirmed_ = Unconfirmed{std::move(draft), std::move(progress)};
    if (unconfirmed_->progress)
        unconfirmed_->progress(PostOutcome::Unconfirmed);
    openPostCheck();
}

void SalesController::openPostCheck() {
    if (!unconfirmed_)
        return;
    auto* dialog = new PostCheckDialog(context_, unconfirmed_->draft);
    // If the entry was already cleared, for example by a later successful post of the same cart,
    // the dialog's answer is ignored. The progress is moved out before the reset, so it runs after
    // the state is cleared.
    connect(dialog, &PostCheckDialog::saleFound, this, [this](qint64 saleId) {
        if (!unconfirmed_)
            return;
        const auto progress = std::move(unconfirmed_->progress);
        unconfirmed_.reset();
        // Storing the found id under idXML leaves the session as a direct successful post would.
        context_.session.write(core::session_keys::idXML, core::Json(std::int64_t(saleId)));
        if (progress)
            progress(PostOutcome::Posted);
        showPostSaleDialog(saleId);
    });
    connect(dialog, &PostCheckDialog::saleNotThere, this, [this] {
        if (!unconfirmed_)
            return;
        const auto progress = std::move(unconfirmed_->progress);
        unconfirmed_.reset();
        // Released means the backend has no such sale. With unconfirmed_ cleared, the next create
        // of this cart posts it again.
        if (progress)
            progress(PostOutcome::Released);
    });
    context_.navigator.push(dialog);
}

void SalesController::shellOpened() {
    const auto company = context_.session.readInt(core::session_keys::companyId);
    // A resend needs both a company id and an auth token in the session.
    if (!company || !context_.session.readText(core::session_keys::authToken))
        return;
    // The set makes the resend happen once per company for the controller's lifetime. For example,
    // opening the shell twice for company 5 resends once, and switching to company 8 resends for
    // 8.
    if (unitsResent_.insert(*company).second)
        sendPendingCfes();
}

// The post-sale dialog and the return to a fresh sale screen -------------------------------------

void SalesController::showPostSaleDialog(std::int64_t saleId) {
    const auto company = core::sessionCompany(context_.session);
    // With no company in the session, a default Company decides the step and whether issuing is
    // offered.
    const core::Company unit = company.value_or(core::Company{});
    const core::PostSaleStep step = core::postSaleStep(unit);
    auto* dialog =
        new PostSaleDialog(step == core::PostSaleStep::AskOperator, core::offersFiscalIssue(unit));
    context_.navigator.push(dialog);
    // One Flow is shared by every path of this dialog, so returning to a new sale happens once,
    // whichever path gets there first.
    const auto flow = std::make_shared<Flow>();
    switch (step) {
    case core::PostSaleStep::IssueAtOnce:
        // With IssueAtOnce the dialog has no buttons: issuing starts and the return is scheduled
        // at once.
        emitNfeIn(saleId, flow);
        returnLater(flow);
        return;
    case core::PostSaleStep::ReturnOnly:
        returnLater(flow);
        return;
    case core::PostSaleStep::AskOperator:
        break;
    }
    // Each choice accepts the dialog, starts its work on the same flow and schedules the return.
    // Choosing a new sale returns now, and any timer that fires later finds flow->returned set and
    // does nothing.
    connect(dialog, &PostSaleDialog::issueChosen, this, [this, dialog, saleId, flow] {
        dialog->accept();
        emitNfeIn(saleId, flow);
        returnLater(flow);
    });
    connect(dialog, &PostSaleDialog::receiptChosen, this, [this, dialog, saleId, flow] {
        dialog->accept();
        printCupomIn(saleId, flow);
        returnLater(flow);
    });
    connect(dialog, &PostSaleDialog::showReceiptChosen, this, [this, dialog, saleId, flow] {
        // "Imprimir" in the receipt on screen is " EMITIR RECIBO".
        showReceiptIn(saleId, [this, dialog = QPointer<PostSaleDialog>(dialog), saleId, flow] {
            if (dialog)
                dialog->accept();
            printCupomIn(saleId, flow);
            returnLater(flow);
        });
    });
    connect(dialog, &PostSaleDialog::newSaleChosen, this, [this, flow] { returnToNewSale(flow); });
}

void SalesController::returnLater(const FlowPtr& flow) {
    // The controller lives as long as the application: the return happens even when the dialog
    // that started it was closed another way.
    QTimer::singleShot(kReturnAfterMs, this, [this, flow] { returnToNewSale(flow); });
}

void SalesController::returnToNewSale(const FlowPtr& flow) {
    // The first caller wins; later timers and choices return here.
    if (flow->returned)
        return;
    flow->returned = true;
    context_.navigator.open(Route::home(core::ShellPosition::NovaVenda));
    // Opening the home shell covers any busy card; while work still runs, a card is pushed on the
    // new screen unless one is still open.
    if (isBusy())
        showBusyCard();
    // The queue is moved out before it runs. Because returned is already set, any show that calls
    // present again runs at once instead of queuing.
    auto waiting = std::move(flow->waiting);
    for (auto& show : waiting)
        show();
}

void SalesController::present(const FlowPtr& flow, std::function<void()> show) {
    // With no flow, or after the return, the dialog shows at once; otherwise it waits for
    // returnToNewSale.
    if (flow && !flow->returned) {
        flow->waiting.push_back(std::move(show));
        return;
    }
    show();
}

// The busy state
// -----------------------------------------------------------------------------------

void SalesController::deviceJobStarted() {
    // Only going from zero jobs to one starts the delay and emits busy; nested jobs only count.
    // With two overlapping jobs, busyChanged(true) is emitted once, and busyChanged(false) only
    // when the second ends.
    if (++deviceJobs_ == 1) {
        busyDelay_->start();
        emit busyChanged(true);
    }
}

void SalesController::deviceJobEnded() {
    if (--deviceJobs_ > 0)
        return;
    busyDelay_->stop();
    if (busyCard_)
        busyCard_->accept();
    emit busyChanged(false);
}

void SalesController::showBusyCard() {
    // Nothing is shown if the work ended before the delay, or if a card from earlier is still
    // open.
    if (!isBusy() || (busyCard_ && !busyCard_->isFinished()))
        return;
    busyCard_ = new BusyCard(QStringLiteral("Aguarde: o SAT ou a impressora está trabalhando..."));
    context_.navigator.push(busyCard_);
}

} // namespace pdv::app
