/*
 * Thin wrappers that forward each sale operation to the shared PaymentController or, for e-mail,
 * push an EmailDialog onto the navigator.
 */
#include "app/views/register/sale_actions.h"

#include "app/application/app_context.h"
#include "app/controllers/payment_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/payment/completion/email_dialog.h"

namespace pdv::app::sale_actions {

void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void(bool)> done) {
    // The reason is converted with toStdString (UTF-8), and done is passed on unchanged.
    PaymentController::shared(context)->cancelSale(sale, reason.toStdString(), std::move(done));
}

void emitNfe(AppContext& context, std::int64_t saleId) {
    PaymentController::shared(context)->emitNfe(saleId);
}

void printCfe(AppContext& context, const core::Sale& sale) {
    PaymentController::shared(context)->printCfe(sale);
}

void printCupom(AppContext& context, std::int64_t saleId) {
    PaymentController::shared(context)->printCupom(saleId);
}

void openEmail(AppContext& context, std::int64_t saleId) {
    context.navigator.push(new EmailDialog(context, saleId));
}

} // namespace pdv::app::sale_actions
