/*
 * Fetches one sale through `ReportsController` and, if the answer is still the gate's latest,
 * pushes a `SaleDetailsDialog` with it. A failure is logged and reported in a navigator message
 * instead.
 */
#include "app/views/reports/sale_details.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/controllers/reports_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/reports/sale_details_dialog.h"
#include "core/log.h"

#include <QString>

namespace pdv::app {

void openSaleDetails(AppContext& context, RequestGate& gate, std::int64_t saleId) {
    ReportsController(context).sale(
        saleId, gate.bind(gate.next(), [&context, saleId](core::ApiResult<core::Sale> result) {
            if (!result) {
                core::logLine("reports", "sale " + std::to_string(saleId) +
                                             " failed: " + result.error().describe());
                context.navigator.showMessage(
                    QStringLiteral("Não foi possível abrir a venda %1.").arg(saleId));
                return;
            }
            context.navigator.push(new SaleDetailsDialog(context, std::move(*result)));
        }));
}

} // namespace pdv::app
