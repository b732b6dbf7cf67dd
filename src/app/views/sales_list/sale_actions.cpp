/*
 * Forwards the sales list's cancel action to the shared SalesController and its e-mail action to a
 * pushed EmailSendModal.
 */
#include "app/views/sales_list/sale_actions.h"

#include "app/application/app_context.h"
#include "app/controllers/sales_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/sales/completion/email_send_modal.h"

namespace pdv::app::sales_list {

void cancelSale(AppContext& context, const core::Sale& sale, const QString& reason,
                std::function<void()> ended) {
    // The reason goes over as a std::string; the controller's result flag is ignored, so `ended`
    // runs on success and failure alike, and an empty `ended` is skipped.
    SalesController::shared(context)->cancelSale(sale, reason.toStdString(),
                                                 [ended = std::move(ended)](bool) {
                                                     if (ended)
                                                         ended();
                                                 });
}

void openEmail(AppContext& context, std::int64_t saleId) {
    context.navigator.push(new EmailSendModal(context, saleId));
}

} // namespace pdv::app::sales_list
