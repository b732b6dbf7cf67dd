#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One payment of a sale.
struct SalePayment {
    std::optional<std::int64_t> id;
    std::int64_t parcels = 0;
    double amount = 0;
    // The value's text form: an integer 3 gives "3"; a missing value gives "null".
    std::string companyPaymentMethodId = "null";
    std::optional<std::string> paymentMethodName;
    std::string nsu;
    // A card payment's brand (CardBrand.id) and its name; none for other methods and for sales the
    // backend keeps without them.
    std::optional<std::int64_t> cardBrandId;
    std::optional<std::string> cardBrandName;
    // The payment-method code of the fiscal document.
    std::optional<std::string> sefazID;

    // Throws ConversionError on a value of a type that is not accepted or a missing "amount".
    static SalePayment fromJson(const Json& json);

    bool operator==(const SalePayment&) const = default;
};

std::vector<SalePayment> salePaymentsFromJsonArray(const Json& list);

} // namespace pdv::core
