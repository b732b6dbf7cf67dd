/*
 * Decides whether a stored payment was made by card and builds its extra text for display.
 * cardPaymentText first checks isCardPayment, then joins the instalments, brand and NSU that are
 * present.
 */
#include "core/payment/card_payment_text.h"

namespace pdv::core {

bool isCardPayment(const SalePayment& payment) {
    // Fiscal codes "03" and "04" count as card, and so does any payment carrying a brand id.
    return payment.sefazID == "03" || payment.sefazID == "04" || payment.cardBrandId.has_value();
}

std::string cardPaymentText(const SalePayment& payment) {
    if (!isCardPayment(payment)) {
        return {};
    }
    std::string text;
    // Skips empty parts and puts a space only between parts. A payment without a brand gives "3x
    // NSU 004512" with no double space.
    const auto add = [&text](const std::string& part) {
        if (part.empty()) {
            return;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += part;
    };
    // A count of 0 or less adds no instalment part.
    if (payment.parcels > 0) {
        add(std::to_string(payment.parcels) + "x");
    }
    add(payment.cardBrandName.value_or(""));
    if (!payment.nsu.empty()) {
        add("NSU " + payment.nsu);
    }
    return text;
}

} // namespace pdv::core
