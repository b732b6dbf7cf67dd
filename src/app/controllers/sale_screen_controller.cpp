#include "app/controllers/sale_screen_controller.h"

#include "app/application/app_context.h"

namespace pdv::app {

void SaleScreenController::catalogue(const std::optional<std::string>& search,
                                     core::ApiCallback<std::vector<core::Item>> done) const {
    context_.api.getItens(search, std::move(done));
}

void SaleScreenController::productByBarcode(
    std::int64_t barcode, core::ApiCallback<std::vector<core::Product>> done) const {
    context_.api.getProductBarCode(barcode, std::move(done));
}

void SaleScreenController::professionals(
    core::ApiCallback<std::vector<core::Professional>> done) const {
    context_.api.getProfessionals(std::move(done));
}

void SaleScreenController::paymentMethods(
    core::ApiCallback<std::vector<core::Payment>> done) const {
    context_.api.getPayment(std::move(done));
}

void SaleScreenController::cardBrands(core::ApiCallback<std::vector<core::Credit>> done) const {
    context_.api.getCredit(std::move(done));
}

} // namespace pdv::app
