/*
 * Pure helpers behind the card payment dialog. They step the instalment count within
 * firstInstalment..lastInstalment, build the amount and per-instalment texts, order the brand
 * grid, and turn a confirmation into PaymentDetails. The dialog's value text is read as a decimal
 * with a point, and anything unreadable counts as 0.
 */
#include "core/payment/card_payment.h"

#include "core/models/field_reader.h"
#include "core/text/money_text.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <array>

namespace pdv::core {

namespace {

// An unreadable or empty value becomes 0.0, so the texts show a zero figure instead of failing.
double valueOf(std::string_view value) {
    return parseDecimalText(value).value_or(0.0);
}

// Keeps the divisor within 1..12, so a count of 0 never divides by zero and 15 is treated as 12.
int clampedCount(int count) {
    return std::clamp(count, firstInstalment, lastInstalment);
}

} // namespace

int instalmentUp(int count) {
    return count < lastInstalment ? count + 1 : lastInstalment;
}

int instalmentDown(int count) {
    return count > firstInstalment ? count - 1 : firstInstalment;
}

std::string amountToPayText(std::string_view value) {
    return "Valor a ser pago: " + moneyText(roundToCents(valueOf(value)));
}

std::string instalmentValueText(std::string_view value, int count) {
    // Only an empty text gets the fixed "0,00". Text that is not a number still passes through
    // valueOf and is formatted as 0. For example, "100" with a count of 3 divides 100 by 3 before
    // formatting.
    const std::string figure =
        value.empty() ? "0,00" : moneyTextWithoutSymbol(valueOf(value) / clampedCount(count));
    return "Valor da parcela: R$" + figure;
}

std::vector<CardBrand> orderedBrands(const std::vector<CardBrand>& fetched) {
    // The positions are 1-based and form a permutation of 1..8. With 5 brands fetched, only 3, 4,
    // 5, 2 and 1 exist, so the order is fetched[2], [3], [4], [1], [0].
    static constexpr std::array<std::size_t, 8> positions = {8, 6, 3, 4, 5, 2, 1, 7};
    std::vector<CardBrand> ordered;
    ordered.reserve(fetched.size());
    for (const std::size_t position : positions) {
        if (position <= fetched.size()) {
            ordered.push_back(fetched[position - 1]);
        }
    }
    // Starts at index 8 because the first loop already placed every index below 8 that exists.
    for (std::size_t index = positions.size(); index < fetched.size(); ++index) {
        ordered.push_back(fetched[index]);
    }
    return ordered;
}

std::string cardPaymentNote(const PaymentDetails& details) {
    std::string note = details.parcelCount + "x";
    if (!details.brandName.empty()) {
        note += " " + details.brandName;
    }
    return note;
}

std::expected<PaymentDetails, std::string> confirmCard(std::string_view value, int count,
                                                       const std::optional<CardBrand>& brand,
                                                       std::string_view nsu) {
    if (!brand || !brand->id) {
        return std::unexpected(std::string(noBrandMessage));
    }
    // Uses the same clamp as instalmentValueText, so parcelCount and the division behind
    // parcelValue always agree. For example, value "100" with count 3 gives "3" and "33.33".
    const int instalments = clampedCount(count);
    return PaymentDetails{.creditId = std::to_string(*brand->id),
                          .parcelCount = std::to_string(instalments),
                          .parcelValue = fixedText(valueOf(value) / instalments, 2),
                          .nsu = std::string(nsu),
                          .brandName = brand->name.value_or("")};
}

} // namespace pdv::core
