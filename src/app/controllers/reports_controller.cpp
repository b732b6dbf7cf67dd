/*
 * Implements ReportsController as pure forwarding: each read hands its arguments and callback
 * unchanged to the matching API service call. The only state is the context reference. Answers
 * reach done just as the API delivers them. The open register comes from the same session helper
 * that RegisterController uses.
 */
#include "app/controllers/reports_controller.h"

#include "app/application/app_context.h"
#include "core/register/open_register.h"

namespace pdv::app {

void ReportsController::sales(const core::DateTime& day, std::optional<std::int64_t> sellerId,
                              core::ApiCallback<std::vector<core::Sale>> done) const {
    // An empty sellerId is passed on as is; the header reads that as the sales of all sellers.
    context_.api.sales(day, sellerId, std::move(done));
}

void ReportsController::entries(const core::DateTime& day,
                                core::ApiCallback<std::vector<core::FinanceEntry>> done) const {
    context_.api.financeEntries(day, std::move(done));
}

void ReportsController::salesPerProfessional(
    const core::DateTime& start, const core::DateTime& end,
    core::ApiCallback<std::vector<core::SalePerProfessional>> done) const {
    context_.api.salesPerProfessional(start, end, std::move(done));
}

void ReportsController::paymentMethods(
    core::ApiCallback<std::vector<core::PaymentMethod>> done) const {
    context_.api.paymentMethods(std::move(done));
}

void ReportsController::sale(std::int64_t id, core::ApiCallback<core::Sale> done) const {
    context_.api.saleDetails(id, std::move(done));
}

void ReportsController::professionals(
    core::ApiCallback<std::vector<core::Professional>> done) const {
    context_.api.professionals(std::move(done));
}

std::optional<std::int64_t> ReportsController::openRegisterId() const {
    // This is the same session read as RegisterController::openRegisterId, so both report the id
    // that the register controller's check and closing wrote.
    return core::cashier::openRegisterId(context_.session);
}

} // namespace pdv::app
