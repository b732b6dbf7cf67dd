/*
 * Tests the per-professional sales report. averageTicket divides a row's total by its sales count.
 * professionalTotals adds the columns into the TOTAL row. paymentMethodLines turns the backend's
 * payments array into method names with totals. The helper always uses the name Ana Souza.
 */
#include "core/reports/professional_report.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// The arguments come in the order count, products, services, total, which differs from the field
// order in the initializer below.
SalePerProfessional row(std::optional<std::int64_t> count, std::optional<double> products,
                        std::optional<double> services, std::optional<double> total) {
    return {.salesCount = count,
            .servicesTotal = services,
            .productsTotal = products,
            .productsServicesTotal = total,
            .professionalName = "Ana Souza"};
}

} // namespace

TEST(ProfessionalReport, AverageTicketPerRow) {
    // 100 over 4 sales gives 25. A zero or absent count, or an absent total, gives 0.
    EXPECT_DOUBLE_EQ(averageTicket(row(4, 40, 60, 100)), 25.0);
    EXPECT_DOUBLE_EQ(averageTicket(row(0, 0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(averageTicket(row(std::nullopt, 0, 0, 80)), 0.0);
    EXPECT_DOUBLE_EQ(averageTicket(row(2, std::nullopt, std::nullopt, std::nullopt)), 0.0);
}

TEST(ProfessionalReport, TotalsRowAddsUpToTheCellsAbove) {
    // The columns add up to 4 + 1 = 5 sales, 40 + 50 = 90 products, 60 services and 150 in total,
    // so the average is 150 / 5 = 30.
    EXPECT_EQ(professionalTotals({row(4, 40, 60, 100), row(1, 50, 0, 50)}),
              (ProfessionalTotals{.salesCount = 5,
                                  .productsTotal = 90,
                                  .servicesTotal = 60,
                                  .averageTicket = 30,
                                  .productsServicesTotal = 150}));
    // An absent total shows as 0 in its cell and counts as 0: the values after it in its row
    // still count (the totals never drop part of a row).
    EXPECT_EQ(professionalTotals({row(2, std::nullopt, 30.5, 30.5), row(1, 10, 0, 10)}),
              (ProfessionalTotals{.salesCount = 3,
                                  .productsTotal = 10,
                                  .servicesTotal = 30.5,
                                  .averageTicket = 13.5,
                                  .productsServicesTotal = 40.5}));
    // An empty list gives a default-constructed totals row.
    EXPECT_EQ(professionalTotals({}), ProfessionalTotals{});
    // A 0.3 total over 3 sales is compared exactly against 0.1 here, not with EXPECT_DOUBLE_EQ.
    EXPECT_EQ(professionalTotals({row(3, 0.1, 0.2, 0.3), row(0, 0, 0, 0.0)}).averageTicket, 0.1);
}

TEST(ProfessionalReport, PaymentLinesSkipTheFirstElementAndReadEachTotal) {
    const std::vector<PaymentMethod> methods = {
        {101, "Dinheiro"}, {102, "Cartão de Crédito"}, {103, "PIX"}};
    // The first element is the overall "Total" and is skipped. The rest are matched to methods by
    // company_payment_method_id, and a total may be a number or a text.
    const Json payments = Json::parse(R"([
        {"name": "Total", "total": 150.0},
        {"company_payment_method_id": 101, "name": "Dinheiro", "total": 50.0},
        {"company_payment_method_id": 103, "name": "PIX", "total": 100.0},
        {"company_payment_method_id": 102, "name": "Cartão de Crédito", "total": "0.0"}
    ])");
    // By id, whatever the order; the element's own name while the methods are not there.
    EXPECT_EQ(
        paymentMethodLines(payments, methods),
        (std::vector<PaymentMethodLine>{{"Dinheiro", 50}, {"PIX", 100}, {"Cartão de Crédito", 0}}));
    // With no methods to match, each line takes the element's own name.
    EXPECT_EQ(paymentMethodLines(payments, {})[1], (PaymentMethodLine{"PIX", 100}));

    // Elements without an id take the k-th method; past the methods, their own name or nothing.
    const Json positional = Json::parse(R"([0, {"total": 12.5}, 7, {"total": null}, {}])");
    EXPECT_EQ(paymentMethodLines(positional, methods),
              (std::vector<PaymentMethodLine>{
                  {"Dinheiro", 12.5}, {"Cartão de Crédito", 7}, {"PIX", 0}, {"", 0}}));

    // An array holding only the skipped first element, an empty array and an object all give no
    // lines.
    EXPECT_TRUE(paymentMethodLines(Json::parse(R"([{"total": 10.0}])"), methods).empty());
    EXPECT_TRUE(paymentMethodLines(Json::array(), methods).empty());
    EXPECT_TRUE(paymentMethodLines(Json::object(), methods).empty());
}
