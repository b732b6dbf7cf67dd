#pragma once

#include <cstdint>
#include <string>

namespace pdv::core {

// One payment of a sale, in the order the payment dialog added them.
struct PaymentEntry {
    std::int64_t company_payment_method_id = 0; // the company payment method (Payment.id)
    double amount = 0;                          // as typed; a cash payment may exceed what is due
    std::int64_t change = 0;                    // always 0
    std::string parcels = " "; // the card instalment count "1".."12"; " " for other methods

    bool operator==(const PaymentEntry&) const = default;
};

} // namespace pdv::core
