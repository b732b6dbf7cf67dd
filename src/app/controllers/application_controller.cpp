/*
 * Reads the session's companies, company id, operator id and professionals lazily, caching each on
 * first use for the controller's lifetime, and switches company through the API. Writes through
 * setCompanyId update both the store and the cache. changeCompany holds a ticket from the shared
 * sessionChange gate, flags loading and emits changed. The answer may write the left unit back,
 * open home or show an error, and then clears loading.
 */
#include "app/controllers/application_controller.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/session/company_selection.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QPointer>

namespace pdv::app {

namespace keys = core::session_keys;

ApplicationController::ApplicationController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

const std::vector<core::Company>& ApplicationController::getCompanies() {
    // The list is set to empty before reading, so a missing or unparsable value is cached as empty
    // and not read again.
    if (!companies_) {
        companies_.emplace();
        if (const auto* list = context_.session.readJson(keys::companies)) {
            // A parse error is logged and leaves the empty list cached.
            try {
                *companies_ = core::companiesFromJsonArray(*list);
            } catch (const std::exception& error) {
                core::logLine("session", std::string("companies not readable: ") + error.what());
            }
        }
    }
    return *companies_;
}

std::optional<std::int64_t> ApplicationController::getCompanyId() {
    // The outer optional records that the store has been read, and the inner one holds the stored
    // value. A missing id is therefore cached as empty and never re-read.
    if (!companyId_)
        companyId_ = context_.session.readInt(keys::companyId);
    return *companyId_;
}

std::optional<std::int64_t> ApplicationController::getOperatorId() {
    if (!operatorId_)
        operatorId_ = context_.session.readInt(keys::operatorId);
    return *operatorId_;
}

const std::vector<core::Professional>& ApplicationController::getOperators() {
    // Missing professionals become an empty list, which is cached like any other value.
    if (!operators_)
        operators_ =
            context_.session.readProfessionals().value_or(std::vector<core::Professional>{});
    return *operators_;
}

void ApplicationController::setCompanyId(std::int64_t id) {
    // The cache is updated after the store write, so later getCompanyId calls return `id` without
    // reading the store again.
    core::setCompanyId(context_.session, id);
    companyId_ = std::optional<std::int64_t>(id);
}

bool ApplicationController::canChangeCompany() const {
    return !context_.sessionChange.isBusy();
}

void ApplicationController::changeCompany(std::int64_t id, std::optional<std::int64_t> leaving) {
    // The gate is shared with sign-in through sessionChange, so a sign-in in progress also blocks
    // a switch.
    const auto ticket = context_.sessionChange.tryBegin();
    if (!ticket) {
        // A second press, or a sign-in still running: the session's token and company would
        // depend on which answer arrived last.
        core::logLine("company", "company switch refused: another one or a sign-in is running");
        return;
    }
    loading_ = true;
    emit changed();
    QPointer<ApplicationController> self(this);
    QPointer<Navigator> navigator(&context_.navigator);
    auto* session = &context_.session;
    context_.api.switchCompany(
        id, context_.sessionChange.bind(*ticket, [self, navigator, session,
                                                  leaving](core::ApiResult<bool> result) {
            // The left unit is restored only on failure. For example, leaving 3 for 7 and failing
            // writes 3 back.
            if (!result && leaving)
                core::setCompanyId(*session, *leaving);
            // Without a navigator, no screen opens and no dialog shows, but the session write
            // above and the loading reset below still happen.
            if (navigator) {
                if (result) {
                    navigator->open(Route::home(core::ShellPosition::NewSale));
                } else {
                    core::logLine("company", "company switch failed: " + result.error().describe());
                    showErrorDialog(
                        *navigator,
                        QStringLiteral("Não foi possível selecionar a unidade! Tente novamente!"));
                }
            }
            // loading_ is cleared and changed emitted last, after navigation or the error dialog.
            if (self) {
                self->loading_ = false;
                emit self->changed();
            }
        }));
}

} // namespace pdv::app
