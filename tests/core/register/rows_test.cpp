/*
 * Tests the texts and button rules of the register list and of a single sale's screens. cashierRow
 * turns a Cashier into six cells, and offersReopen decides whether the reopen button shows. For
 * sales, small helpers build a sale, its items and payments. The tests then check badges and
 * status labels, the list row, the items and payments tables with their TOTAL rows, the fiscal
 * button and the summary of a cancelled or issued sale.
 */
#include "cash_test_texts.h"
#include "core/register/cashier_rows.h"
#include "core/register/sale_view.h"

#include <gtest/gtest.h>

namespace pdv::core::cashier {
namespace {

using test_texts::nbsp;

// The dates and the opener are fixed, so only the id, the closer's name and the amounts vary
// between cases.
Cashier cashier(std::optional<std::int64_t> id, std::optional<std::string> closedBy,
                std::optional<std::string> start, std::optional<std::string> end) {
    Cashier c;
    c.id = id;
    c.createdAt = {.year = 2026, .month = 3, .day = 5, .hour = 8, .minute = 1};
    c.updatedAt = {.year = 2026, .month = 3, .day = 5, .hour = 19, .minute = 40};
    c.openedBy = "Carla S.";
    c.closedBy = std::move(closedBy);
    c.startAmount = std::move(start);
    c.endAmount = std::move(end);
    return c;
}

TEST(CashierRows, OpenAndClosedRegisters) {
    // For an open register, the closer shows "-" and an absent end amount shows as R$ 0,00.
    EXPECT_EQ(cashierRow(cashier(77, "-", "150.00", std::nullopt)),
              (CashierRowTexts{"05/03/2026 08:01", "Carla S.", "R$" + nbsp + "150,00", "-", "-",
                               "R$" + nbsp + "0,00"}));
    // A closed register's close time comes from updatedAt (19:40), and an absent opening amount
    // shows as R$ 0,00.
    EXPECT_EQ(cashierRow(cashier(76, "Luíza G.", std::nullopt, "410.25")),
              (CashierRowTexts{"05/03/2026 08:01", "Carla S.", "R$" + nbsp + "0,00",
                               "05/03/2026 19:40", "Luíza G.", "R$" + nbsp + "410,25"}));
    // A register whose closer has no abbreviated name is still closed.
    const auto noName = cashier(75, std::nullopt, "x", "1");
    // With no closer name, the close time and closer still show "-", and the unreadable opening
    // text "x" shows as zero.
    EXPECT_EQ(cashierRow(noName).closedAt, "-");
    EXPECT_EQ(cashierRow(noName).closedBy, "-");
    EXPECT_EQ(cashierRow(noName).startAmount, "R$" + nbsp + "0,00");
}

TEST(CashierRows, ReopenOnlyOnTheFirstRowAndNotForTheSessionsRegister) {
    const auto first = cashier(77, "Carla S.", "0", "0");
    // The arguments are the row index, the register and the session's register id. Reopen shows on
    // row 0 when the session holds another register, -1, or nothing. It does not show for the
    // session's own register (77) or on any later row.
    EXPECT_TRUE(offersReopen(0, first, 12));
    EXPECT_TRUE(offersReopen(0, first, -1));
    EXPECT_TRUE(offersReopen(0, first, std::nullopt));
    EXPECT_FALSE(offersReopen(0, first, 77));
    EXPECT_FALSE(offersReopen(1, first, 12));
}

Sale sale(const char* status) {
    Sale s;
    s.id = 501;
    s.status = status;
    s.createdAt = DateTime{.year = 2026, .month = 3, .day = 5, .hour = 14, .minute = 22};
    s.customerName = "Marina Alves";
    // The salesman is a JSON object, and the list row reads its "name".
    s.salesman = Json{{"id", 3}, {"name", "Ana Souza"}};
    s.discount = 5;
    s.total = 1234.5;
    s.subtotal = 1239.5;
    return s;
}

SaleItem item(const char* type, const char* name, double qty, double price) {
    SaleItem i;
    i.itemId = 1001;
    i.itemType = type;
    i.itemName = name;
    i.qty = qty;
    i.price = price;
    // Each item's subtotal is qty times price, so the combo below gives 2 × 70 = 140.
    i.subtotal = qty * price;
    return i;
}

TEST(SaleView, BadgesAndLabels) {
    // Each case gives a status, its badge, the list label (feminine) and the details label
    // (masculine for done). An unknown status has no badge and empty labels.
    const std::tuple<const char*, SaleBadge, std::string, std::string> cases[] = {
        {"DONE", SaleBadge::Done, "REALIZADA", "REALIZADO"},
        {"ISSUED", SaleBadge::Done, "REALIZADA", "REALIZADO"},
        {"DELETED", SaleBadge::Deleted, "CANCELADA", "CANCELADA"},
        {"PENDING", SaleBadge::None, "", ""},
    };
    for (const auto& [status, badge, list, details] : cases) {
        const Sale s = sale(status);
        EXPECT_EQ(saleBadge(s), badge) << status;
        EXPECT_EQ(listStatusLabel(s), list) << status;
        EXPECT_EQ(detailsStatusLabel(s), details) << status;
    }
}

TEST(SaleView, ListRowAndActions) {
    Sale s = sale("ISSUED");
    // The row holds the id, the day and month, the hour and minute, the customer, the salesman's
    // name, the discount and the total, with a dot for thousands.
    EXPECT_EQ(saleRow(s), (SaleRowTexts{"501", "05/03", "14:22", "Marina Alves", "Ana Souza",
                                        "R$" + nbsp + "5,00", "R$" + nbsp + "1.234,50"}));
    EXPECT_TRUE(offersCancel(s));
    // Email is offered only once authorization XML exists, and cancel is not offered after the
    // status becomes DELETED.
    EXPECT_FALSE(offersEmail(s));
    s.authorizationXml = "<nfeProc/>";
    EXPECT_TRUE(offersEmail(s));
    s.status = "DELETED";
    EXPECT_FALSE(offersCancel(s));
    s.customerName.reset();
    s.salesman.reset();
    // With no customer the row shows the counter-sale text, and with no salesman it shows an empty
    // name.
    EXPECT_EQ(saleRow(s).customer, "VENDA BALCÃO");
    EXPECT_EQ(saleRow(s).salesman, "");
}

TEST(SaleView, ItemsAndPaymentsTables) {
    Sale s = sale("DONE");
    s.saleItems = {item("Product", "Shampoo", 1, 39.9), item("Combo", "Corte + Barba", 2, 70)};
    s.saleItems[0].discount = 1.5;
    // A measurementId becomes the unit after the quantity; without one the unit is "UNID".
    s.saleItems[1].measurementId = "KG";
    SalePayment card;
    card.paymentMethodName = "Cartão de Crédito";
    card.parcels = 3;
    card.nsu = "77";
    card.amount = 1000;
    SalePayment visa = card;
    visa.cardBrandName = "Visa";
    visa.amount = 0;
    SalePayment cash;
    cash.paymentMethodName = "Dinheiro";
    cash.amount = 234.5;
    s.salePayments = {card, visa, cash};

    const auto items = saleItemRows(s);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].unitPrice, "R$ " + nbsp + "39,90");
    EXPECT_EQ(items[0].quantity, "1 UNID");
    EXPECT_EQ(items[0].discount, "R$ " + nbsp + "1,50");
    EXPECT_FALSE(items[0].isCombo);
    EXPECT_TRUE(items[1].isCombo);
    EXPECT_EQ(items[1].quantity, "2 KG");
    // The TOTAL row takes the sale's own discount (5,00) and total (1.234,50), not the sum of the
    // items (39.9 + 140 = 179.9).
    EXPECT_EQ(items[2], (SaleItemRow{.name = "TOTAL",
                                     .unitPrice = "",
                                     .quantity = "",
                                     .discount = "R$ " + nbsp + "5,00",
                                     .subtotal = "R$ " + nbsp + "1.234,50"}));

    const auto payments = salePaymentRows(s);
    // A card label joins the method, the parcels as "3x", the brand when present and the NSU,
    // separated by two spaces. Cash shows only its name. The TOTAL row shows the sale total, which
    // here matches 1000 + 0 + 234.5.
    EXPECT_EQ(payments, (std::vector<SalePaymentRow>{
                            {"Cartão de Crédito  3x  NSU 77", "R$ " + nbsp + "1.000,00"},
                            {"Cartão de Crédito  3x  Visa  NSU 77", "R$ " + nbsp + "0,00"},
                            {"Dinheiro", "R$ " + nbsp + "234,50"},
                            {"TOTAL", "R$ " + nbsp + "1.234,50"},
                        }));
}

TEST(SaleView, FiscalButtonRule) {
    Sale services = sale("DONE");
    services.saleItems = {item("Service", "Corte", 1, 45)};
    // A sale of services only has no fiscal button. Any product means Emit, an access key turns it
    // into Print, and a deleted sale has none. Both captions end in a space.
    EXPECT_EQ(fiscalAction(services), FiscalAction::None);
    Sale products = sale("DONE");
    products.saleItems = {item("Service", "Corte", 1, 45), item("Product", "Pomada", 1, 30)};
    EXPECT_EQ(fiscalAction(products), FiscalAction::Emit);
    EXPECT_EQ(fiscalActionCaption(FiscalAction::Emit), "EMITIR NFE ");
    products.accessKey = "35260311222333000181650010000012011000012012";
    EXPECT_EQ(fiscalAction(products), FiscalAction::Print);
    EXPECT_EQ(fiscalActionCaption(FiscalAction::Print), "IMPRIMIR NFE ");
    products.status = "DELETED";
    EXPECT_EQ(fiscalAction(products), FiscalAction::None);
}

TEST(SaleView, SummaryOfACancelledSale) {
    Sale s = sale("DELETED");
    s.canceledBy = 2;
    s.reasonForCancel = "Cliente desistiu";
    const std::vector<Professional> operators = {{.id = 1, .name = "Operador Kavrin"},
                                                 {.id = 2, .name = "Caixa Kavrin"}};
    // canceledBy is looked up by id among the operators. The unknown id 99 below gives "".
    EXPECT_EQ(canceledByName(s, operators), "Caixa Kavrin");
    const DateTime at{.year = 2026, .month = 3, .day = 5, .hour = 15, .minute = 3};
    // The cancelled summary lists the customer, salesman, sale time, who cancelled, the given
    // cancel time and the reason, in that order.
    const auto groups = saleSummary(s, canceledByName(s, operators), at);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Cliente:", "Marina Alves"},          {"Vendedor:", "Ana Souza"},
        {"Realizada em:", "05/03/2026 14:22"}, {"Cancelado Por:", "Caixa Kavrin"},
        {"Cancelada em:", "05/03/2026 15:03"}, {"Motivo:", "Cliente desistiu"},
    };
    EXPECT_EQ(groups, expected);
    s.canceledBy = 99;
    EXPECT_EQ(canceledByName(s, operators), "");
    Sale done = sale("ISSUED");
    done.accessKey = "35261248";
    // On an issued sale, entry 1 is the access key split into groups of four digits, and the
    // summary has no cancel lines.
    EXPECT_EQ(saleSummary(done, "", std::nullopt)[1],
              (std::pair<std::string, std::string>("Chave de acesso:", "3526 1248")));
    EXPECT_EQ(saleSummary(done, "", std::nullopt).size(), 4u);
}

} // namespace
} // namespace pdv::core::cashier
