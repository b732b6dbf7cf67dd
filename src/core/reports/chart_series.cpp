/*
 * Computes the series the report charts draw: one bar per professional sorted by total, one column
 * per hour across the span of the day that had sales, and each payment method's share in whole
 * percents. Amounts are handled in cents through centsOf, so sums and comparisons are done on
 * integers.
 */
#include "core/reports/chart_series.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace pdv::core {

namespace {

// An absent amount becomes 0 cents.
Cents seriesCentsOrZero(const std::optional<double>& amount) {
    return amount ? centsOf(*amount) : 0;
}

} // namespace

std::vector<ProfessionalBar> professionalBars(const std::vector<SalePerProfessional>& rows) {
    std::vector<ProfessionalBar> bars;
    bars.reserve(rows.size());
    for (const SalePerProfessional& row : rows)
        bars.push_back({.name = row.professionalName.value_or(""),
                        .services = seriesCentsOrZero(row.servicesTotal),
                        .products = seriesCentsOrZero(row.productsTotal),
                        .total = seriesCentsOrZero(row.productsServicesTotal),
                        .salesCount = row.salesCount.value_or(0)});
    // stable_sort with a strict greater-than keeps equal totals in their input order.
    std::stable_sort(
        bars.begin(), bars.end(),
        [](const ProfessionalBar& a, const ProfessionalBar& b) { return a.total > b.total; });
    return bars;
}

std::vector<HourColumn> hourColumns(const std::vector<Sale>& sales) {
    std::array<HourColumn, 24> hours{};
    // first starts above every valid hour and last below, so when no sale counts the final loop
    // runs zero times and the result is empty.
    int first = 24;
    int last = -1;
    for (const Sale& sale : sales) {
        if (sale.status == "DELETED" || !sale.createdAt)
            continue;
        const int hour = sale.createdAt->hour;
        // Hours outside 0..23 are skipped so they never index outside the array.
        if (hour < 0 || hour > 23)
            continue;
        hours[static_cast<std::size_t>(hour)].count += 1;
        hours[static_cast<std::size_t>(hour)].amount += centsOf(sale.total);
        first = std::min(first, hour);
        last = std::max(last, hour);
    }
    std::vector<HourColumn> columns;
    // Hours between first and last with no sale come out with zero count and zero amount, from the
    // value-initialised array.
    for (int hour = first; hour <= last; ++hour) {
        HourColumn column = hours[static_cast<std::size_t>(hour)];
        column.hour = hour;
        columns.push_back(column);
    }
    return columns;
}

std::vector<MethodShare> methodShares(const std::vector<MethodAmount>& methods) {
    std::vector<MethodShare> shares;
    Cents positive = 0;
    for (const MethodAmount& method : methods) {
        // An absent amount counts as 0; a negative amount keeps its value in the share but is left
        // out of the positive total.
        const Cents amount = method.amount.value_or(0);
        shares.push_back({.name = method.name, .amount = amount});
        if (amount > 0)
            positive += amount;
    }
    // With nothing positive, every percent stays 0, and the division below never sees a zero
    // divisor.
    if (positive <= 0)
        return shares;
    // Whole percents first, then the points left go to the largest remainders (the earlier
    // method on a tie), so the parts always make 100.
    std::vector<std::pair<Cents, std::size_t>> remainders;
    int given = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Cents amount = std::max<Cents>(shares[i].amount, 0);
        // Example: amounts 1, 1 and 1 give a positive total of 3; each gets 100 / 3 = 33 with
        // remainder 100 % 3 = 1, so given is 99, and the first method on the tie gets the last
        // point: 34, 33, 33.
        shares[i].percent = static_cast<int>(amount * 100 / positive);
        given += shares[i].percent;
        remainders.emplace_back(amount * 100 % positive, i);
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each missing point goes to the next-largest remainder, at most one per method, and the loop
    // stops once given reaches 100.
    for (std::size_t k = 0; given < 100 && k < remainders.size(); ++k, ++given)
        shares[remainders[k].second].percent += 1;
    return shares;
}

} // namespace pdv::core
