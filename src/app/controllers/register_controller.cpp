/*
 * Passes the cash register's reads straight to the API service and runs its writes through the
 * inherited operation runner. Each write gets a label, its success and failure texts, a card
 * duration and an optional follow-up navigation. The session's open-register id is written in two
 * places here: the open-register check stores the backend's first answer, and closing forgets the
 * id at once and restores it on refusal. The controller is looked up through the context's
 * registry, so screens that call shared reach one instance.
 */
#include "app/controllers/register_controller.h"

#include "app/application/app_context.h"
#include "app/async/operation.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/navigator.h"
#include "core/register/open_register.h"
#include "core/session/session_store.h"

#include <QPointer>
#include <QTimer>

namespace pdv::app {

namespace {

// The success card's follow-up of open, close and the opening amount: a fresh home shell at
// `position` two seconds later. The timer belongs to the navigator: it runs even when the card
// was closed early.
std::function<void(Navigator&)> freshShellAt(core::ShellPosition position) {
    // The follow-up only schedules the navigation, and returns at once. The timer's context is the
    // navigator, so the wait is tied to its lifetime and not to the card's.
    return [position](Navigator& navigator) {
        QTimer::singleShot(2000, &navigator,
                           [navigator = QPointer<Navigator>(&navigator), position] {
                               // If the navigator is gone when the 2000 ms elapse, nothing opens.
                               if (navigator)
                                   navigator->open(Route::home(position));
                           });
    };
}

} // namespace

// The context is kept by reference, so it must outlive the controller. The navigator and the
// "cashier" tag go to OperationController.
RegisterController::RegisterController(AppContext& context, QObject* parent)
    : OperationController(context.navigator, "cashier", parent), context_(context) {}

RegisterController::~RegisterController() = default;

std::shared_ptr<RegisterController> RegisterController::shared(AppContext& context) {
    // The factory runs only when the registry has no controller of this type; later calls return
    // the stored one.
    return context.controllers.findOrPut<RegisterController>(
        [&context] { return std::make_shared<RegisterController>(context); });
}

void RegisterController::registers(core::ApiCallback<std::vector<core::Cashier>> done) const {
    context_.api.registers(std::move(done));
}

void RegisterController::openRegisterCheck(
    core::ApiCallback<std::vector<core::CheckCashier>> done) const {
    // Only a non-empty answer whose first entry carries an id writes the session. An error, an
    // empty list or a missing id leaves the stored value as it was.
    context_.api.currentRegister([session = &context_.session, done = std::move(done)](
                                     core::ApiResult<std::vector<core::CheckCashier>> answer) {
        // The session outlives every answer (it belongs to the application).
        if (answer && !answer->empty() && answer->front().id)
            core::cashier::rememberOpenRegister(*session, *answer->front().id);
        // done may be empty. The session is written before done runs, so a handler that calls
        // openRegisterId already sees the new id.
        if (done)
            done(std::move(answer));
    });
}

void RegisterController::position(
    std::int64_t cashierId, core::ApiCallback<std::vector<core::RegisterPosition>> done) const {
    context_.api.registerPosition(cashierId, std::move(done));
}

void RegisterController::entries(std::int64_t cashierId,
                                 core::ApiCallback<std::vector<core::RegisterEntry>> done) const {
    context_.api.registerEntries(cashierId, std::move(done));
}

void RegisterController::registerSales(std::int64_t cashierId,
                                       core::ApiCallback<std::vector<core::Sale>> done) const {
    context_.api.salesOfRegister(cashierId, std::move(done));
}

void RegisterController::categories(
    core::ApiCallback<std::vector<core::EntryCategory>> done) const {
    context_.api.entryCategories(std::move(done));
}

std::optional<std::int64_t> RegisterController::openRegisterId() const {
    return core::cashier::openRegisterId(context_.session);
}

QString RegisterController::unitName() const {
    const auto company = context_.session.readCompany();
    return company && company->name ? QString::fromStdString(*company->name) : QString();
}

void RegisterController::openRegister(double startAmount, Done done) {
    // The options give the success text, the failure text, the card's 2000 ms and the follow-up,
    // which is a fresh home shell at the new-sale position. The lambda receives the runner's
    // answer callback and hands it to the API.
    operation_->run<bool>(
        "cash register open",
        {openedText, openFailedText, 2000, freshShellAt(core::ShellPosition::NewSale)},
        [this, startAmount](auto answer) {
            context_.api.openRegister(startAmount, std::move(answer));
        },
        std::move(done));
}

void RegisterController::closeRegister(std::int64_t cashierId, double deposit, double amount,
                                       Done done) {
    // The register counts as closed at once, before the backend answers; a refusal means it is
    // still open on the backend, and the station says so again.
    core::cashier::forgetOpenRegister(context_.session);
    // On refusal, the cashierId given to this call is stored, not whatever the session held
    // before. For example, closing register 7 and being refused marks 7 open again. The caller's
    // done runs afterwards in both cases.
    auto remember = [session = &context_.session, cashierId,
                     done = std::move(done)](bool accepted) {
        if (!accepted)
            core::cashier::rememberOpenRegister(*session, cashierId);
        if (done)
            done(accepted);
    };
    operation_->run<bool>(
        "cash register close",
        {closedText, closeFailedText, 2000, freshShellAt(core::ShellPosition::Sales)},
        [this, deposit, amount](auto answer) {
            context_.api.closeRegister(deposit, amount, std::move(answer));
        },
        std::move(remember));
}

void RegisterController::changeOpeningAmount(std::int64_t cashierId, double startAmount,
                                             Done done) {
    operation_->run<bool>(
        "cash register start amount",
        {startChangedText, startFailedText, 2000, freshShellAt(core::ShellPosition::NewSale)},
        [this, cashierId, startAmount](auto answer) {
            context_.api.changeOpeningAmount(cashierId, startAmount, std::move(answer));
        },
        std::move(done));
}

void RegisterController::reopenRegister(Done done) {
    // The empty success text and zero duration match the header's "without a card". The follow-up
    // opens the home shell directly, without the timer that freshShellAt adds.
    operation_->run<bool>(
        "cash register reopen",
        {QString(), reopenFailedText, 0,
         [](Navigator& navigator) { navigator.open(Route::home(core::ShellPosition::NewSale)); }},
        [this](auto answer) { context_.api.reopenRegister(std::move(answer)); }, std::move(done));
}

void RegisterController::recordEntry(std::int64_t categoryId, const std::string& description,
                                     double amount, Done done) {
    // Only the two texts are given, so no follow-up navigation is set. The description is captured
    // by value, so the lambda no longer depends on the caller's string.
    operation_->run<bool>(
        "entry", {entryDoneText, entryFailedText},
        [this, categoryId, description, amount](auto answer) {
            context_.api.createFinanceEntry(categoryId, description, amount, std::move(answer));
        },
        std::move(done));
}

} // namespace pdv::app
