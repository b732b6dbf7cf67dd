/*
 * Computes line values and shares a combo's value among its components, all in integer cents.
 * lineValue converts its doubles once through thousandthsOf and centsOf, then rounds the gross
 * through grossCents. shareCombo picks the weights, splits the combo's value with
 * splitInProportion, and fixes each component's price and discount with componentPrice.
 * dividedDown supplies the exact floored quotient and remainder that both of those need.
 */
#include "core/sale/line_value.h"

#include <algorithm>
#include <numeric>

namespace pdv::core {

Cents grossCents(std::int64_t quantityThousandths, Cents unitPrice) {
    // Thousandths times cents, divided by 1000: 1.5 kg (1500) at 333 cents is 499.5, which rounds
    // half to even to 500.
    return scaleHalfEven(quantityThousandths, unitPrice, 1000);
}

LineValue lineValue(double quantity, double unitPrice, double discount) {
    const Cents gross = grossCents(thousandthsOf(quantity), centsOf(unitPrice));
    const Cents off = centsOf(discount);
    // Nothing here clamps the result, so a discount above the gross gives a negative value.
    return {gross, off, gross - off};
}

namespace {

// a × b ÷ d rounded down and its remainder, for non-negative a and b and d above 0.
std::pair<std::int64_t, std::int64_t> dividedDown(std::int64_t a, std::int64_t b, std::int64_t d) {
#ifdef __SIZEOF_INT128__
    // A 128-bit product of two int64 factors cannot overflow, so the quotient and remainder are
    // exact.
    const auto product = static_cast<__int128>(a) * b;
    return {static_cast<std::int64_t>(product / d), static_cast<std::int64_t>(product % d)};
#else
    // a × b ÷ d = (a ÷ d) × b + (a mod d) × b ÷ d: exact while (a mod d) × b fits, as it does
    // for money's magnitudes.
    const std::int64_t part = (a % d) * b;
    return {(a / d) * b + part / d, part % d};
#endif
}

} // namespace

ComponentPrice componentPrice(std::int64_t quantityThousandths, Cents preferredPrice, Cents value) {
    // This guard also keeps dividedDown below from dividing by zero.
    if (quantityThousandths <= 0) {
        return {preferredPrice, 0};
    }
    Cents price = preferredPrice;
    // A negative preferred price is never kept. Example: 3 units (3000) at 100 cents reach 300,
    // which falls short of a value of 310. The price becomes ceil(310 × 1000 ÷ 3000) = 104, and
    // the discount is 312 − 310 = 2.
    if (price < 0 || grossCents(quantityThousandths, price) < value) {
        // The value per unit rounded up to the cent: quantity × it is at least the value.
        const auto [down, left] = dividedDown(std::max<Cents>(value, 0), 1000, quantityThousandths);
        price = down + (left != 0 ? 1 : 0);
    }
    return {price, std::max<Cents>(0, grossCents(quantityThousandths, price) - value)};
}

std::vector<Cents> splitInProportion(Cents total, const std::vector<Cents>& weights) {
    std::vector<Cents> parts(weights.size(), 0);
    if (weights.empty()) {
        return parts;
    }
    std::vector<Cents> used(weights.size());
    // Negative weights count as 0.
    std::ranges::transform(weights, used.begin(), [](Cents w) { return std::max<Cents>(w, 0); });
    Cents sum = std::accumulate(used.begin(), used.end(), Cents{0});
    // When no weight is positive, every part gets weight 1 and the total splits equally; this also
    // avoids dividing by zero.
    if (sum == 0) {
        std::ranges::fill(used, 1);
        sum = static_cast<Cents>(used.size());
    }
    // The split runs on the total's magnitude and the sign is restored at the end, so −100 splits
    // as the negation of 100.
    const Cents whole = total < 0 ? -total : total;
    std::vector<std::pair<Cents, std::size_t>> remainders;
    Cents given = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        const auto [down, left] = dividedDown(whole, used[i], sum);
        parts[i] = down;
        given += down;
        remainders.emplace_back(left, i);
    }
    // stable_sort keeps index order among equal remainders, so ties go to the earlier part.
    // Example: 100 over weights 1, 1, 1 gives 33 each with remainder 1, and the one leftover cent
    // makes 34, 33, 33.
    std::ranges::stable_sort(remainders, std::greater<>{}, &std::pair<Cents, std::size_t>::first);
    // The leftover equals the sum of remainders ÷ sum, which is below the number of parts, so one
    // cent per part in one pass is always enough.
    for (std::size_t k = 0; given < whole && k < remainders.size(); ++k, ++given) {
        ++parts[remainders[k].second];
    }
    if (total < 0) {
        std::ranges::transform(parts, parts.begin(), [](Cents part) { return -part; });
    }
    return parts;
}

std::vector<ComponentLine> shareCombo(Cents comboValue, const std::vector<ComponentInput>& parts) {
    std::vector<Cents> weights;
    // Known parts are used when at least one is positive; in that case a component whose part is 0
    // gets a share of 0.
    const bool anyPart =
        std::ranges::any_of(parts, [](const ComponentInput& part) { return part.weight > 0; });
    for (const ComponentInput& part : parts) {
        weights.push_back(anyPart ? part.weight : part.listGross);
    }
    const std::vector<Cents> shares = splitInProportion(comboValue, weights);
    std::vector<ComponentLine> lines;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::int64_t quantity = thousandthsOf(parts[i].quantity);
        const ComponentPrice price = componentPrice(quantity, parts[i].preferredPrice, shares[i]);
        lines.push_back({quantity, price.unitPrice, price.discount, shares[i]});
    }
    return lines;
}

} // namespace pdv::core
