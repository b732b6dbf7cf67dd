/*
 * Forwards each read of the sale screen to the matching API service call, with arguments and
 * callback unchanged. The only state kept is the context reference, so calls do not depend on each
 * other.
 */
#include "app/controllers/sale_screen_controller.h"

#include "app/application/app_context.h"

namespace pdv::app {

void SaleScreenController::catalogue(const std::optional<std::string>& search,
                                     core::ApiCallback<std::vector<core::Item>> done) const {
    // The optional search text goes as is; nullopt asks for the whole catalogue.
    context_.api.items(search, std::move(done));
}

void SaleScreenController::productByBarcode(
    std::int64_t barcode, core::ApiCallback<std::vector<core::Product>> done) const {
    context_.api.productsByBarcode(barcode, std::move(done));
}

void SaleScreenController::professionals(
    core::ApiCallback<std::vector<core::Professional>> done) const {
    context_.api.professionals(std::move(done));
}

void SaleScreenController::paymentMethods(
    core::ApiCallback<std::vector<core::PaymentMethod>> done) const {
    context_.api.paymentMethods(std::move(done));
}

void SaleScreenController::cardBrands(core::ApiCallback<std::vector<core::CardBrand>> done) const {
    context_.api.cardBrands(std::move(done));
}

} // namespace pdv::app
