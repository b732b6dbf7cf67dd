/*
 * Formats the discount dialog's amount field, reads it back, and checks the amount against a
 * maximum, comparing both values in cents through roundToCents. discountLimitMessage builds on
 * isDiscountWithinLimit, which in turn builds on readDiscountAmount.
 */
#include "core/sale/discount_limit.h"

#include "core/text/money_text.h"
#include "core/text/number_input.h"
#include "core/text/number_text.h"

namespace pdv::core {

std::string discountFieldText(double currentDiscount) {
    return fixedCommaText(currentDiscount, 2);
}

double readDiscountAmount(std::string_view fieldText) {
    return readAmountText(fieldText).value_or(0.0);
}

bool isDiscountWithinLimit(std::string_view fieldText, double maximum) {
    // An unreadable field reads as 0, so it is within any maximum of 0 or more.
    return roundToCents(readDiscountAmount(fieldText)) <= roundToCents(maximum);
}

std::string discountLimitMessage(std::string_view fieldText, double maximum) {
    if (isDiscountWithinLimit(fieldText, maximum))
        return {};
    return "O desconto passa do valor máximo de " + moneyText(roundToCents(maximum)) + ".";
}

} // namespace pdv::core
