#include "app/controllers/customer_controller.h"

#include "app/application/app_context.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_error.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

CostomerController::CostomerController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

std::shared_ptr<CostomerController> CostomerController::shared(AppContext& context) {
    return context.controllers.findOrPut<CostomerController>(
        [&context] { return std::make_shared<CostomerController>(context); });
}

QString CostomerController::successText() {
    return QStringLiteral("Cadastro concluído com sucesso!");
}

QString CostomerController::failureText() {
    return QStringLiteral("Não foi possível realizar o cadastro!");
}

void CostomerController::create(const core::ApiService::CustomerFields& fields, Done done) {
    ++pending_;
    emit changed();
    context_.api.postCustumers(fields, outcome(std::move(done)));
}

void CostomerController::updateCustomer(std::int64_t id,
                                        const core::ApiService::CustomerFields& fields, Done done) {
    ++pending_;
    emit changed();
    context_.api.updateCustomers(id, fields, outcome(std::move(done)));
}

core::ApiCallback<bool> CostomerController::outcome(Done done) {
    return [self = QPointer<CostomerController>(this),
            navigator = QPointer<Navigator>(&context_.navigator),
            done = std::move(done)](core::ApiResult<bool> result) {
        const bool accepted = result.has_value();
        if (!accepted)
            core::logLine("customers", "customer not saved: " + result.error().describe());
        // The form hears first: on a success it closes, so the card shows over what is beneath.
        if (done)
            done(accepted);
        if (navigator) {
            if (accepted) {
                showSuccess(*navigator, successText(), 2000);
            } else {
                QString text = failureText();
                if (const auto words = core::serverMessage(result.error()))
                    text += QLatin1Char('\n') + QString::fromStdString(*words);
                showErrorDialog(*navigator, text);
            }
        }
        if (self) {
            --self->pending_;
            emit self->changed();
        }
    };
}

} // namespace pdv::app
