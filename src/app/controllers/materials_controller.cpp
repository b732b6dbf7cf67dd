/*
 * Sends a new material to the backend through the API service and shows the reply on the navigator
 * as a success card or an error dialog, with any server message appended. A RequestGate ticket
 * lets only one request run at a time, and `changed` is emitted both when a request starts and
 * when it settles.
 */
#include "app/controllers/materials_controller.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

MaterialsController::MaterialsController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), gate_(new RequestGate(this)) {}

bool MaterialsController::isLoading() const {
    return gate_->isBusy();
}

void MaterialsController::close() {
    context_.navigator.pop();
}

void MaterialsController::submit(const QString& name, std::int64_t initialQuantity,
                                 std::int64_t minimumQuantity, std::function<void(bool)> done) {
    // tryBegin yields no ticket while a request is running, so a second submit is dropped
    // silently: no `changed`, and `done` is never called.
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    emit changed();
    auto settle = gate_->bind(*ticket, [this, done = std::move(done)](bool created) {
        emit changed();
        if (done)
            done(created);
    });
    // The QPointer lets the reply notice that the navigator was destroyed before the answer came,
    // and then skip all feedback.
    QPointer<Navigator> navigator(&context_.navigator);
    context_.api.postMaterials(
        name.toStdString(), initialQuantity, minimumQuantity,
        [navigator, settle = std::move(settle)](core::ApiResult<bool> result) mutable {
            // settle runs before the navigator check, so the gate is released and `done` hears the
            // outcome even when no dialog can be shown.
            settle(result.has_value());
            if (!navigator)
                return;
            if (result) {
                showSuccess(*navigator, QStringLiteral("Cadastro concluído com sucesso!"), 1000);
                return;
            }
            core::logLine("stock", "new material failed: " + result.error().describe());
            QString text = QStringLiteral("Não foi possivel realizar o cadastro");
            if (const auto words = core::serverMessage(result.error()))
                text += QStringLiteral("\n") + QString::fromStdString(*words);
            showErrorDialog(*navigator, text);
        });
}

} // namespace pdv::app
