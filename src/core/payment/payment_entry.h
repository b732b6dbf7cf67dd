#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::core {

// One payment of a sale, in the order the payment dialog added them.
struct PaymentEntry {
    std::int64_t company_payment_method_id = 0; // the company payment method (PaymentMethod.id)
    double amount = 0;                          // as typed; a cash payment may exceed what is due
    std::int64_t change = 0;                    // always 0
    std::string parcels = " "; // the card instalment count "1".."12"; " " for other methods
    // A card payment's brand (CardBrand.id) and the terminal's transaction number, as the card
    // dialog took them: what a shop matches against its acquirer's statement. Posted only for a
    // card payment; none for other methods.
    std::optional<std::int64_t> card_brand_id;
    std::string nsu;

    bool operator==(const PaymentEntry&) const = default;
};

} // namespace pdv::core
