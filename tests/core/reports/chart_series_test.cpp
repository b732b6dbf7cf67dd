/*
 * Tests the report chart series. professionalBars turns each professional's totals into whole
 * cents and sorts them by total, highest first. hourColumns counts and sums sales that are not
 * cancelled in hour columns, from the first hour with such a sale to the last. methodShares gives
 * each payment method a whole percent, and the percents add up to 100. The helpers fill only the
 * fields these functions read.
 */
#include "core/reports/chart_series.h"
#include "core/reports/professional_report.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

SalePerProfessional professional(const char* name, std::optional<std::int64_t> count,
                                 std::optional<double> services, std::optional<double> products,
                                 std::optional<double> total) {
    // Designated initializers must follow SalePerProfessional's declaration order, so services
    // comes before products here.
    return {.salesCount = count,
            .servicesTotal = services,
            .productsTotal = products,
            .productsServicesTotal = total,
            .professionalName = name};
}

Sale saleAt(int hour, int minute, double total, const char* status = "DONE") {
    Sale sale;
    // The DateTime fields are positional: year, month, day, hour, minute, second.
    sale.createdAt = DateTime{2026, 3, 5, hour, minute, 0};
    sale.total = total;
    sale.status = status;
    return sale;
}

} // namespace

TEST(ChartSeries, ProfessionalBarsSortedByTotalAndAddingUpToTheTotalsRow) {
    const std::vector<SalePerProfessional> rows = {
        professional("Ana", 2, 80.1, 20.2, 100.3),
        professional("Bruno", 5, 1000.45, 234.05, 1234.5),
        professional("Carla", std::nullopt, std::nullopt, std::nullopt, std::nullopt),
        professional("Davi", 1, 0.1, 0.2, 0.3),
        professional("Edu", 1, 100.3, 0, 100.3), // ties with Ana: keeps the order received
    };
    const auto bars = professionalBars(rows);
    // Each bar holds the name, services, products and total in cents, then the count, so 1000.45
    // becomes 100045. Absent values become 0. Ana and Edu tie at 10030 and keep their input order.
    const std::vector<ProfessionalBar> expected = {
        {"Bruno", 100045, 23405, 123450, 5},
        {"Ana", 8010, 2020, 10030, 2},
        {"Edu", 10030, 0, 10030, 1},
        {"Davi", 10, 20, 30, 1},
        {"Carla", 0, 0, 0, 0},
    };
    EXPECT_EQ(bars, expected);
    // The bars' totals make the table's "TOTAL" row to the cent (0.1 + 0.2 does not drift).
    Cents sum = 0;
    for (const auto& bar : bars)
        sum += bar.total;
    // The bars add up to 123450 + 10030 + 10030 + 30 = 143540, which equals the totals row: 1234.5
    // + 100.3 + 0.3 + 100.3 = 1435.40.
    EXPECT_EQ(sum, centsOf(professionalTotals(rows).productsServicesTotal));
    EXPECT_TRUE(professionalBars({}).empty());
}

TEST(ChartSeries, HourColumnsLeaveCancelledSalesOutAndKeepQuietHours) {
    const std::vector<Sale> sales = {
        saleAt(9, 5, 50.0),
        saleAt(9, 59, 0.1),
        saleAt(9, 30, 999, "DELETED"),
        saleAt(12, 0, 0.2, "ISSUED"),
        saleAt(11, 10, 10, "DELETED"), // a cancelled sale alone in its hour: an empty column
        saleAt(12, 45, 1234.5),
    };
    // Hour 9 holds 50.0 + 0.1 = 5010 cents from two sales, without the deleted 999. Hours 10 and
    // 11 are kept as zero columns. Hour 12 holds 0.2 + 1234.5 = 123470 cents, and an ISSUED sale
    // counts.
    const std::vector<HourColumn> expected = {
        {9, 2, 5010}, {10, 0, 0}, {11, 0, 0}, {12, 2, 123470}};
    EXPECT_EQ(hourColumns(sales), expected);

    Sale untimed = saleAt(8, 0, 10);
    untimed.createdAt.reset();
    // With no timed, non-cancelled sale there are no columns. Sales at 0h and 23h give all 24
    // columns.
    EXPECT_TRUE(hourColumns({untimed, saleAt(7, 0, 5, "DELETED")}).empty());
    EXPECT_EQ(hourColumns({saleAt(0, 0, 1), saleAt(23, 59, 2)}).size(), 24u);
}

TEST(ChartSeries, MethodSharesAddUpToAHundred) {
    struct Case {
        std::vector<MethodAmount> methods;
        std::vector<int> percents;
    };
    const std::vector<Case> cases = {
        {{{"Dinheiro", 48050}, {"Crédito", 51280}, {"Débito", 16200}, {"PIX", 9000}},
         {39, 41, 13, 7}},
        // Three equal thirds: the point left goes to the first.
        {{{"A", 100}, {"B", 100}, {"C", 100}}, {34, 33, 33}},
        {{{"A", 1}, {"B", 99999}}, {0, 100}},
        // Absent, unreadable or negative amounts take no share.
        {{{"A", std::nullopt}, {"B", -500}, {"C", 2500}}, {0, 0, 100}},
        {{{"A", 0}, {"B", std::nullopt}}, {0, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> percents;
        for (const MethodShare& share : methodShares(c.methods))
            percents.push_back(share.percent);
        EXPECT_EQ(percents, c.percents);
    }
    // An absent amount shows as 0 cents with a 0 percent share.
    const auto shares = methodShares({{"Dinheiro", 12345}, {"PIX", std::nullopt}});
    EXPECT_EQ(shares[0], (MethodShare{"Dinheiro", 12345, 100}));
    EXPECT_EQ(shares[1], (MethodShare{"PIX", 0, 0}));
}
