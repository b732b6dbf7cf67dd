/*
 * Drives a sale from its post to the return to a fresh sale screen. Each post is noted in the sale
 * journal and written durably before it is sent with its attempt key, and the answer marks it
 * stored, not stored, or unconfirmed. An unconfirmed post waits in unconfirmed_ until the operator
 * settles it in a post-check dialog. The journal is loaded lazily for the session's operator and
 * company and saved after each change. After a stored sale, a shared Flow makes the return to a
 * fresh sale screen happen once and queues dialogs until then. Device work is counted, and a busy
 * card appears only when that work outlasts a short delay.
 */
#include "app/controllers/payment_controller.h"

#include "app/application/app_context.h"
#include "app/async/blocking_worker.h"
#include "app/async/guarded.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/payment_setup.h"
#include "app/controllers/sale_completion_dialogs.h"
#include "app/navigation/dialog.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/log.h"
#include "core/sale/sale_completion.h"
#include "core/sale/sale_journal_file.h"
#include "core/sale/unconfirmed_sale_check.h"
#include "core/sat/session_number.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QTimer>

namespace pdv::app {

namespace {

// The wait between starting an issue or a receipt, or reaching a step that only returns, and the
// switch to a fresh sale screen.
constexpr int kReturnAfterMs = 2000;
// Device and printer work shorter than this shows no busy card (a receipt takes milliseconds).
constexpr int kBusyCardDelayMs = 300;

// The folder of the sale journals, in the application-data folder.
std::filesystem::path journalFolder(const AppContext& context) {
    return paymentSetup(context).fiscalDir / "journal";
}

} // namespace

PaymentController::PaymentController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), random_(std::make_shared<core::StandardRandomSource>()),
      busyDelay_(new QTimer(this)) {
    // A single-shot timer, restarted by deviceJobStarted only when the job count goes from 0 to 1,
    // so the card is offered at most once per busy period.
    busyDelay_->setSingleShot(true);
    busyDelay_->setInterval(kBusyCardDelayMs);
    connect(busyDelay_, &QTimer::timeout, this, &PaymentController::showBusyCard);
}

PaymentController::~PaymentController() = default;

// findOrPut builds the controller only when the registry has none, so every caller shares one
// journal, one unconfirmed post and one busy count.
std::shared_ptr<PaymentController> PaymentController::shared(AppContext& context) {
    return context.controllers.findOrPut<PaymentController>(
        [&context] { return std::make_shared<PaymentController>(context); });
}

void PaymentController::setDialogs(std::unique_ptr<SaleCompletionDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

// Returns null when setDialogs was never called; callers then show nothing, and the log records
// what was skipped.
SaleCompletionDialogs* PaymentController::dialogs(const char* what) {
    if (!dialogs_)
        core::logLine("sale", std::string("no completion dialogs to show: ") + what);
    return dialogs_.get();
}

// Posting ----------------------------------------------------------------------------------------

void PaymentController::create(core::SaleDraft draft, PostProgress progress) {
    // The new progress replaces the earlier one, so only the latest caller hears Posted or
    // Released when the check settles.
    if (unconfirmed_ && core::sameCart(unconfirmed_->draft, draft)) {
        // The same cart whose post is still unconfirmed (paid the same way or not): check, never
        // post it again on a guess.
        unconfirmed_->progress = std::move(progress);
        if (unconfirmed_->progress)
            unconfirmed_->progress(PostOutcome::Unconfirmed);
        openPostCheck();
        return;
    }
    // The attempt goes to the journal before the post: a program killed now leaves its trace.
    core::SaleJournal& book = journal();
    // The key comes from the journal and the random source; the total and cashier travel with the
    // attempt to the post-check dialog.
    const core::AttemptInFlight attempt{.key = core::attemptKeyForPost(book, *random_),
                                        .startedAt = nowInstant(),
                                        .total = draft.header.total,
                                        .cashierId = draft.header.cashier_id};
    core::notePostSent(book, attempt);
    // On the disk before the request leaves: a power cut must not lose the trace either.
    saveJournal(core::JournalWrite::Durable);
    emit postStarted();
    context_.api.createSale(
        draft.header, draft.rows, draft.payments, attempt.key,
        guarded(this, [this, draft, progress, attempt](core::ApiResult<bool> answer) {
            if (answer)
                return posted(draft, progress, attempt.key);
            core::logLine("sale", "createSale falhou: " + answer.error().describe());
            // Only failures classified Unknown become unconfirmed; any other class is a definite
            // refusal, and the cart is released.
            if (core::postFailure(answer.error()) != core::PostFailure::Unknown)
                return notPosted(answer.error(), attempt.key, progress);
            unconfirmed({draft, progress, attempt,
                         QString::fromStdString(
                             core::unconfirmedPostText(answer.error(), draft.header.total))});
        }));
}

void PaymentController::posted(const core::SaleDraft& draft, const PostProgress& progress,
                               const std::string& key) {
    // The pending check is cleared only when it is for the same cart; a success for another cart
    // leaves it waiting.
    if (unconfirmed_ && core::sameCart(unconfirmed_->draft, draft))
        unconfirmed_.reset();
    // The id comes from the session's idXML entry, or 0 when that is absent, and goes to both the
    // journal and the post-sale dialog.
    const std::int64_t saleId = context_.session.readInt(core::session_keys::idXML).value_or(0);
    core::notePostStored(journal(), key, saleId);
    saveJournal();
    if (progress)
        progress(PostOutcome::Posted);
    showPostSaleDialog(saleId, draft.change);
    // Resends the unit's pending CF-e, leaving out this sale's.
    sendPendingCfes(saleId);
}

void PaymentController::notPosted(const core::ApiError& error, const std::string& key,
                                  const PostProgress& progress) {
    core::notePostNotStored(journal(), key);
    saveJournal();
    if (progress)
        progress(PostOutcome::Refused);
    emit postReleased();
    // NotSent gets its own text; status 401 gets no dialog here.
    if (core::postFailure(error) == core::PostFailure::NotSent) {
        showErrorDialog(context_.navigator, QString::fromStdString(core::notSentText()));
    } else if (error.status != 401) {
        // An ended session opens the sign-in over the shell, which says so.
        showErrorDialog(context_.navigator, QStringLiteral("Não foi possível realizar a venda!"));
    }
}

void PaymentController::unconfirmed(Unconfirmed check) {
    unconfirmed_ = std::move(check);
    if (unconfirmed_->progress)
        unconfirmed_->progress(PostOutcome::Unconfirmed);
    openPostCheck();
}

void PaymentController::openPostCheck() {
    // Without a pending post or without dialogs this does nothing, yet reviewUnconfirmedPost still
    // returns true.
    auto* shown = dialogs("post check");
    if (!unconfirmed_ || !shown)
        return;
    SaleCompletionDialogs::PostCheckAnswers answers;
    answers.saleFound = [this](std::int64_t saleId) {
        // Each answer checks again, since another answer may already have settled and cleared the
        // post.
        if (!unconfirmed_)
            return;
        // The values are copied out before reset destroys the struct they live in.
        const auto progress = std::move(unconfirmed_->progress);
        const std::string key = unconfirmed_->attempt.key;
        const std::optional<double> change = unconfirmed_->draft.change;
        unconfirmed_.reset();
        core::notePostStored(journal(), key, saleId);
        saveJournal();
        // Writes the found id to the same session entry that posted() reads.
        context_.session.write(core::session_keys::idXML, core::Json(std::int64_t(saleId)));
        if (progress)
            progress(PostOutcome::Posted);
        showPostSaleDialog(saleId, change);
    };
    answers.saleNotThere = [this] {
        if (!unconfirmed_)
            return;
        const auto progress = std::move(unconfirmed_->progress);
        // The key is read from unconfirmed_, so reset must come after this note.
        core::notePostNotStored(journal(), unconfirmed_->attempt.key);
        saveJournal();
        unconfirmed_.reset();
        if (progress)
            progress(PostOutcome::Released);
        emit postReleased();
    };
    context_.navigator.push(shown->postCheck(unconfirmed_->attempt, journal().confirmedSales,
                                             unconfirmed_->whatHappened, std::move(answers)));
}

bool PaymentController::reviewUnconfirmedPost() {
    if (!unconfirmed_)
        return false;
    openPostCheck();
    return true;
}

// The journal -------------------------------------------------------------------------------------

core::SaleJournal& PaymentController::journal() {
    const std::int64_t operatorId =
        context_.session.readInt(core::session_keys::operatorId).value_or(0);
    const std::int64_t companyId =
        context_.session.readInt(core::session_keys::companyId).value_or(0);
    // Reloads whenever the session's operator or company differs from the loaded journal; ids
    // missing from the session count as 0.
    if (!journal_ || journal_->operatorId != operatorId || journal_->companyId != companyId)
        journal_ = core::SaleJournalFolder(journalFolder(context_)).load(operatorId, companyId);
    return *journal_;
}

void PaymentController::saveJournal(core::JournalWrite write) {
    // Nothing is saved until a journal has been loaded; Atomic is the default, and create asks for
    // Durable.
    if (journal_)
        core::SaleJournalFolder(journalFolder(context_)).save(*journal_, write);
}

void PaymentController::cartChanged(const core::CartInProgress& cart) {
    core::SaleJournal& book = journal();
    // An unchanged cart skips the disk write.
    if (book.cart == cart)
        return;
    core::noteCart(book, cart);
    saveJournal();
}

core::StartOffer PaymentController::startOffer() {
    return core::startOffer(journal());
}

core::CartInProgress PaymentController::journalCart() {
    return journal().cart;
}

std::string PaymentController::attemptKey() {
    return journal().attemptKey;
}

void PaymentController::saleAttempt(
    const std::string& key,
    std::function<void(std::expected<std::optional<core::Sale>, core::ApiError>)> done) const {
    context_.api.saleAttempt(key, std::move(done));
}

void PaymentController::checkPostsInFlight(std::function<void()> done) {
    // done is shared, so the chain of checks hands one callback along and calls it once at the
    // end.
    checkNextInFlight(std::make_shared<std::function<void()>>(std::move(done)));
}

void PaymentController::checkNextInFlight(std::shared_ptr<std::function<void()>> done) {
    const auto& inFlight = journal().inFlight;
    if (inFlight.empty()) {
        if (*done)
            (*done)();
        return;
    }
    auto* shown = dialogs("check of an interrupted post");
    if (!shown) {
        if (*done)
            (*done)();
        return;
    }
    // Copied, because journal() may replace journal_ and the answers edit it, which would leave a
    // reference dangling.
    const core::AttemptInFlight attempt = inFlight.front();
    SaleCompletionDialogs::PostCheckAnswers answers;
    answers.saleFound = [this, key = attempt.key](std::int64_t saleId) {
        core::notePostStored(journal(), key, saleId);
        saveJournal();
        context_.session.write(core::session_keys::idXML, core::Json(std::int64_t(saleId)));
        // An attempt found after a restart: its payments, and so its change, are not kept.
        showPostSaleDialog(saleId, std::nullopt);
    };
    answers.saleNotThere = [this, key = attempt.key] {
        core::notePostNotStored(journal(), key);
        saveJournal();
    };
    Dialog* dialog = shown->postCheck(
        attempt, journal().confirmedSales,
        QString::fromStdString(core::interruptedPostText(attempt.total)), std::move(answers));
    // done is called once, when a check closes undecided or none remain.
    connect(dialog, &Dialog::finished, this, [this, done](int result) {
        // Checked one way or the other: the next; closed undecided: the rest waits too.
        if (result == Dialog::Accepted && !journal().inFlight.empty())
            return checkNextInFlight(done);
        if (*done)
            (*done)();
    });
    context_.navigator.push(dialog);
}

void PaymentController::shellOpened() {
    const auto company = context_.session.readInt(core::session_keys::companyId);
    // Needs both a company and an auth token in the session; insert's second is false for a
    // company already seen, so resending runs once per company per run.
    if (!company || !context_.session.readText(core::session_keys::authToken))
        return;
    if (unitsResent_.insert(*company).second)
        sendPendingCfes();
}

// The post-sale dialog and the return to a fresh sale screen -------------------------------------

void PaymentController::showPostSaleDialog(std::int64_t saleId, std::optional<double> change) {
    const auto company = core::sessionCompany(context_.session);
    // With no session company, a default Company decides the step.
    const core::Company unit = company.value_or(core::Company{});
    const core::PostSaleStep step = core::postSaleStep(unit);
    const auto flow = std::make_shared<Flow>();
    // The dialog's choices close it first; it is known once built.
    auto dialog = std::make_shared<QPointer<Dialog>>();
    // The QPointer, in shared storage, lets choices built before the dialog close it later, and
    // does nothing once the dialog is gone.
    const auto closeDialog = [dialog] {
        if (*dialog)
            (*dialog)->accept();
    };
    SaleCompletionDialogs::PostSaleChoices choices;
    // Only AskOperator fills the choices; for the other steps the dialog gets empty callbacks and
    // the switch below acts alone.
    if (step == core::PostSaleStep::AskOperator) {
        choices.issue = [this, closeDialog, saleId, flow] {
            closeDialog();
            emitNfeIn(saleId, flow);
            returnLater(flow);
        };
        choices.receipt = [this, closeDialog, saleId, flow] {
            closeDialog();
            printCupomIn(saleId, flow);
            returnLater(flow);
        };
        choices.showReceipt = [this, closeDialog, saleId, flow] {
            // "Imprimir" in the receipt on screen is " EMITIR RECIBO".
            showReceiptIn(saleId, [this, closeDialog, saleId, flow] {
                closeDialog();
                printCupomIn(saleId, flow);
                returnLater(flow);
            });
        };
        // newSale returns at once, without the 2-second wait.
        choices.newSale = [this, flow] { returnToNewSale(flow); };
    }
    // Without dialogs nothing is pushed, but the switch still issues or schedules the return.
    if (auto* shown = dialogs("post-sale")) {
        *dialog = shown->postSale(
            step == core::PostSaleStep::AskOperator, core::offersFiscalIssue(unit),
            QString::fromStdString(core::postSaleNumberText(saleId)),
            QString::fromStdString(core::postSaleChangeText(change)), std::move(choices));
        context_.navigator.push(*dialog);
    }
    switch (step) {
    case core::PostSaleStep::IssueAtOnce:
        emitNfeIn(saleId, flow);
        returnLater(flow);
        return;
    case core::PostSaleStep::ReturnOnly:
        returnLater(flow);
        return;
    case core::PostSaleStep::AskOperator:
        return;
    }
}

void PaymentController::returnLater(const FlowPtr& flow) {
    // The controller lives as long as the application: the return happens even when the dialog
    // that started it was closed another way.
    QTimer::singleShot(kReturnAfterMs, this, [this, flow] { returnToNewSale(flow); });
}

void PaymentController::returnToNewSale(const FlowPtr& flow) {
    // returned makes each flow return once; for example, newSale pressed and then the 2-second
    // timer firing opens the home route a single time.
    if (flow->returned)
        return;
    flow->returned = true;
    context_.navigator.open(Route::home(core::ShellPosition::NewSale));
    // The return closes every dialog, the busy card too, so the card is shown again while device
    // work still runs.
    if (isBusy())
        showBusyCard();
    // The queue is moved out before it runs; since returned is already true, any show presented
    // meanwhile runs at once instead of queuing.
    auto waiting = std::move(flow->waiting);
    for (auto& show : waiting)
        show();
}

void PaymentController::present(const FlowPtr& flow, std::function<void()> show) {
    // A null flow, or one that has already returned, shows at once.
    if (flow && !flow->returned) {
        flow->waiting.push_back(std::move(show));
        return;
    }
    show();
}

// The busy state
// -----------------------------------------------------------------------------------

void PaymentController::deviceJobStarted() {
    // Only the first job of a busy period starts the delay and signals busy; later jobs only add
    // to the count.
    if (++deviceJobs_ == 1) {
        busyDelay_->start();
        emit busyChanged(true);
    }
}

void PaymentController::deviceJobEnded() {
    // Only the last job to end stops the timer, closes the card and signals idle.
    if (--deviceJobs_ > 0)
        return;
    busyDelay_->stop();
    if (busyCard_)
        busyCard_->accept();
    emit busyChanged(false);
}

void PaymentController::showBusyCard() {
    // Skips when the work ended before the timer fired, or when a card is still open.
    if (!isBusy() || (busyCard_ && !busyCard_->isFinished()))
        return;
    auto* shown = dialogs("busy card");
    if (!shown)
        return;
    busyCard_ =
        shown->busyCard(QStringLiteral("Aguarde: o SAT ou a impressora está trabalhando..."));
    context_.navigator.push(busyCard_);
}

} // namespace pdv::app
