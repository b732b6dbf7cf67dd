/*
 * Small free functions that the sale screens call. Each one forwards to the context's shared
 * SalesController, except openEmail, which pushes an EmailSendModal onto the navigator for the
 * sale id. cancelSale converts the reason to std::string and moves the done callback through
 * unchanged.
 */
#include "app/views/cashier/sale_actions.h"

#include "app/application/app_context.h"
#include "app/controllers/sales_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/sales/completion/email_send_modal.h"

namespace pdv::app::sale_actions {

void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void(bool)> done) {
    SalesController::shared(context)->cancelSale(sale, reason.toStdString(), std::move(done));
}

void emitNfe(AppContext& context, std::int64_t saleId) {
    SalesController::shared(context)->emitNfe(saleId);
}

void printCfe(AppContext& context, const core::Sale& sale) {
    SalesController::shared(context)->printCfe(sale);
}

void printCupom(AppContext& context, std::int64_t saleId) {
    SalesController::shared(context)->printCupom(saleId);
}

void openEmail(AppContext& context, std::int64_t saleId) {
    context.navigator.push(new EmailSendModal(context, saleId));
}

} // namespace pdv::app::sale_actions
