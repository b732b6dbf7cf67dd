/*
 * Tests the views built from a register position that is read from an API fixture. positionRows
 * turns the figures into labelled rows in Brazilian currency. closingAmount and methodTotals read
 * single figures. cashierDetails builds the details view, and closingReportOf fills the data for
 * the printed closing report. Each test loads a fresh position and then changes fields to reach
 * closed registers, unreadable texts and odd payment entries.
 */
#include "build_paths.h"
#include "cash_test_texts.h"
#include "core/register/closing_report_data.h"
#include "core/register/position_view.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace pdv::core::cashier {
namespace {

using test_texts::nbsp;

// Reads a fixture from the "api" folder under the fixtures directory that the build supplies.
Json apiFixture(const std::string& name) {
    std::ifstream file(std::filesystem::path(KAVRIN_FIXTURES_DIR) / "api" / name);
    return Json::parse(file);
}

RegisterPosition fixturePosition() {
    // The position sits under the response's "content" key.
    return RegisterPosition::fromJson(apiFixture("cashier_position.json")["content"]);
}

// Only the opening amount varies, given as a dotted decimal text. The id is 77 and the creation
// time is absent.
CheckCashier check(const char* startAmount) {
    return CheckCashier{.id = 77, .createdAt = std::nullopt, .startAmount = startAmount};
}

TEST(PositionView, RowsFromTheBackendsFiguresInOrder) {
    using Look = PositionRow::Look;
    // The rows come in this order: the opening amount, one row per payment method in fixture
    // order, expenses, withdrawals, top-ups, sales, closing, and the expected cash last.
    const auto rows = positionRows(fixturePosition(), check("150.00"));
    std::vector<std::tuple<Look, std::string, std::string>> shown;
    for (const auto& row : rows)
        shown.emplace_back(row.look, row.label, row.value);
    const std::vector<std::tuple<Look, std::string, std::string>> expected = {
        {Look::StartAmount, "Valor de abertura:", "R$" + nbsp + "150,00"},
        {Look::Payment, "Dinheiro", "R$" + nbsp + "480,50"},
        {Look::Payment, "Cartão de Crédito", "R$" + nbsp + "512,80"},
        {Look::Payment, "Cartão de Débito", "R$" + nbsp + "162,00"},
        {Look::Payment, "PIX", "R$" + nbsp + "90,00"},
        {Look::Expense, "Despesas:", "R$" + nbsp + "200,00"},
        {Look::Withdrawal, "Sangrias:", "R$" + nbsp + "300,00"},
        {Look::TopUp, "Complementos:", "R$" + nbsp + "50,00"},
        {Look::Sales, "Total de Vendas:", "R$" + nbsp + "1.245,30"},
        {Look::Closing, "Valor de Fechamento:", "R$" + nbsp + "0,00"},
        // 150,00 + 480,50 of cash - 300,00 - 200,00 + 50,00.
        {Look::ExpectedCash, "Dinheiro esperado no caixa:", "R$" + nbsp + "180,50"},
    };
    EXPECT_EQ(shown, expected);
}

TEST(PositionView, TheClosingValueIsTheBackendsAndNeverInvented) {
    RegisterPosition position = fixturePosition();
    position.closing = "230.5";
    // Calls positionRows on each use so that it sees the position's current fields, and picks the
    // Closing row by its look.
    const auto closingRow = [&] {
        const auto rows = positionRows(position, check("100"));
        return std::ranges::find(rows, PositionRow::Look::Closing, &PositionRow::look)->value;
    };
    // The text "230.5" shows with two decimals and a decimal comma.
    EXPECT_EQ(closingRow(), "R$" + nbsp + "230,50");
    EXPECT_EQ(closingAmount(position), 230.5);
    // The last row is the expected cash. Once pickup cannot be read, that row shows "R$-" instead
    // of a partial sum.
    position.pickup = "indisponível";
    EXPECT_EQ(positionRows(position, check("100")).back().value, "R$-")
        << "no expected cash from an unreadable figure";
    // An unreadable closing shows "R$-", and closingAmount gives no value instead of zero.
    position.closing = "indisponível";
    EXPECT_EQ(closingRow(), "R$-");
    EXPECT_EQ(closingAmount(position), std::nullopt);
}

TEST(PositionView, PaymentTotalsAsNumbersOrTextsAndOddEntries) {
    RegisterPosition position;
    // The entries are: a numeric total with a name, a text total with no name, a null total, and a
    // bare number. A missing name becomes "" and an unreadable total becomes no value.
    position.payments = Json::parse(R"([{"name": "PIX", "total": 12.5}, {"total": "3.00"},
                                        {"name": "Vale", "total": null}, 7])");
    EXPECT_EQ(methodTotals(position),
              (std::vector<MethodTotal>{
                  {"PIX", 12.5}, {"", 3.0}, {"Vale", std::nullopt}, {"", std::nullopt}}));
}

TEST(PositionView, DetailsOfAnOpenAndAClosedRegister) {
    RegisterPosition open = fixturePosition();
    // The note is removed so that summary entry 6 shows "-".
    open.note.reset();
    const auto openView = cashierDetails(open);
    using Pair = std::pair<std::string, std::string>;
    // The summary is read by position: 0 opened at, 1 operator, 2 opening amount, 3 closed at, 5
    // end amount, 6 note. Its spacing is pinned exactly, including the leading space here.
    EXPECT_EQ(openView.summary[0], (Pair{"Aberto em:", " 05/03/2026 08:01"}));
    EXPECT_EQ(openView.summary[1].second, "Carla Souza");
    EXPECT_EQ(openView.summary[2].second, "R$ " + nbsp + "150,00");
    EXPECT_EQ(openView.summary[3].second, "-");
    EXPECT_EQ(openView.summary[6].second, "-");
    EXPECT_EQ(openView.payments.size(), 4u);
    EXPECT_EQ(openView.payments[1], (Pair{"Cartão de Crédito", "R$ " + nbsp + "512,80"}));
    EXPECT_EQ(openView.salesTotal, "R$ " + nbsp + "1.245,30");
    EXPECT_EQ(openView.expensesTotal, "R$" + nbsp + "200,00");
    EXPECT_EQ(openView.pickup, "R$ " + nbsp + "300,00");

    RegisterPosition closed = fixturePosition();
    closed.closedAt = "2024-03-05T18:40:00";
    // The close time carries no zone, and the end amount is a text that cannot be read as a
    // number, which shows as "R$ -".
    closed.endAmount = "não informado";
    const auto closedView = cashierDetails(closed);
    EXPECT_EQ(closedView.summary[3].second, "05/03/2024 18:40");
    EXPECT_EQ(closedView.summary[5].second, "R$ -");
    EXPECT_EQ(closedView.summary[6].second, "Troco conferido na abertura");
}

TEST(PositionView, ClosingReportDataFromThePosition) {
    RegisterPosition position = fixturePosition();
    // The report keeps backend-style dotted number texts, not display texts. The second argument
    // is a store name.
    auto report = closingReportOf(position, "Kavrin Studio Paulista");
    EXPECT_EQ(report.cashierId, "77");
    EXPECT_EQ(report.operatorName, "Carla Souza");
    EXPECT_EQ(report.openedAt, "05/03/2026 08:01");
    EXPECT_FALSE(report.isClosed());
    // Sales and closing keep the backend's own number text ("1245.3", "0.0"), while the expected
    // cash is written with two decimals.
    EXPECT_EQ(report.salesTotal, "1245.3");
    ASSERT_EQ(report.payments.size(), 4u);
    EXPECT_EQ(report.payments[3], (print::ClosingReport::Method{"PIX", "90.00"}));
    EXPECT_EQ(report.closing, "0.0");
    // 150.00 + 480.50 of cash - 300.00 - 200.00 + 50.00: the card and PIX totals stay out.
    EXPECT_EQ(report.expectedCash, "180.50");
    EXPECT_EQ(report.note, "Troco conferido na abertura");
    // After the close time is set, the report shows its clock time as given and takes the closing
    // from endAmount. A total of "null" leaves salesTotal empty.
    position.closedAt = "2026-03-05T19:02:00.000-03:00";
    position.endAmount = "945.30";
    position.total = "null";
    report = closingReportOf(position, "");
    EXPECT_EQ(report.closedAt, "05/03/2026 19:02");
    EXPECT_EQ(report.closing, "945.30") << "a closed register keeps what it was closed with";
    EXPECT_EQ(report.salesTotal, std::nullopt);
}

} // namespace
} // namespace pdv::core::cashier
