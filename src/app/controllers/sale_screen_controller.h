#pragma once

#include "core/api/api_service.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::app {

struct AppContext;

// What the sale screen, its pickers and the payment dialog read: the catalogue (whole or by a
// search text), a product by its bar code, the professionals, the payment methods and the card
// brands. Reads only; answers come back as they are, for the screen's RequestGate or LoadedList to
// apply. The register open on this station is RegisterController's (openRegisterCheck).
class SaleScreenController {
public:
    explicit SaleScreenController(AppContext& context) : context_(context) {}

    // No search text: the whole catalogue.
    void catalogue(const std::optional<std::string>& search,
                   core::ApiCallback<std::vector<core::Item>> done) const;
    void productByBarcode(std::int64_t barcode,
                          core::ApiCallback<std::vector<core::Product>> done) const;
    void professionals(core::ApiCallback<std::vector<core::Professional>> done) const;
    void paymentMethods(core::ApiCallback<std::vector<core::PaymentMethod>> done) const;
    void cardBrands(core::ApiCallback<std::vector<core::CardBrand>> done) const;

private:
    AppContext& context_;
};

} // namespace pdv::app
