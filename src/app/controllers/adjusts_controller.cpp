/*
 * Sends one stock adjustment through the API, with the request gate ensuring a single adjustment
 * is in flight. create takes a ticket, emits changed, and sends the request with a settle callback
 * bound to that ticket. The answer first settles (emitting changed again and calling `done`) and
 * then shows the success card or the error dialog through the navigator, if it still exists.
 */
#include "app/controllers/adjusts_controller.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

AdjustController::AdjustController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), gate_(new RequestGate(this)) {}

bool AdjustController::isLoading() const {
    return gate_->isBusy();
}

QString AdjustController::failureText() {
    return QStringLiteral("Não foi possível salvar o ajuste de estoque.");
}

void AdjustController::create(std::int64_t id, const QString& reason, const QString& operatorText,
                              std::int64_t quantity, std::function<void(bool)> done) {
    // With no ticket, a request is already out and this call returns without emitting anything.
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    // The first changed comes after the gate is taken, so listeners reading isLoading see true.
    emit changed();
    auto settle = gate_->bind(*ticket, [this, done = std::move(done)](bool saved) {
        emit changed();
        if (done)
            done(saved);
    });
    // The navigator is held weakly. If it is gone when the answer comes, the result is settled but
    // nothing is shown.
    QPointer<Navigator> navigator(&context_.navigator);
    context_.api.postAdjusts(
        id, reason.toStdString(), operatorText.toStdString(), quantity,
        [navigator, settle = std::move(settle)](core::ApiResult<bool> result) mutable {
            // Settling comes before any feedback, so `done` and the second changed happen before
            // the card or dialog appears.
            settle(result.has_value());
            if (!navigator)
                return;
            if (result) {
                showSuccess(*navigator, QStringLiteral("Ajuste concluído com sucesso!"), 2000);
                return;
            }
            core::logLine("stock", "adjustment failed: " + result.error().describe());
            QString text = failureText();
            // The backend's words, when serverMessage finds any, go on a new line under the fixed
            // failure text.
            if (const auto words = core::serverMessage(result.error()))
                text += QStringLiteral("\n") + QString::fromStdString(*words);
            showErrorDialog(*navigator, text);
        });
}

} // namespace pdv::app
