// A sale from an opened register to its cancellation, read back through the records the client
// converts the answers into.
#include "backend_fixture.h"
#include "core/models/cashier.h"
#include "core/models/entries_cashier.h"
#include "core/models/item.h"
#include "core/models/position_cashier.h"
#include "core/models/sale.h"

namespace pdv::e2e {
namespace {

using core::HttpMethod;
using core::Json;

// Unit 1's demo catalogue: shampoo 1001 (39.90, 24 in stock), corte masculino 1022 (45.00),
// barba 1023, combo 1041 (70.00); payment methods 101 cash, 102 credit card.
Json postedSale(std::int64_t cashierId) {
    Json combo = {{"item_type", "Combo"},
                  {"item_id", 1041},
                  {"price", 70.0},
                  {"qty", 1.0},
                  {"discount", 0},
                  {"subtotal", 70.0},
                  {"children_attributes", Json::array({Json{{"item_type", "Service"},
                                                            {"item_id", 1022},
                                                            {"price", "40.00"},
                                                            {"qty", 1.0},
                                                            {"discount", 0},
                                                            {"subtotal", "40.00"},
                                                            {"parent_id", 1041}},
                                                       Json{{"item_type", "Service"},
                                                            {"item_id", 1023},
                                                            {"price", "30.00"},
                                                            {"qty", 1.0},
                                                            {"discount", 0},
                                                            {"subtotal", "30.00"},
                                                            {"parent_id", 1041}}})}};
    Json shampoo = {{"item_type", "Product"}, {"item_id", 1001}, {"price", 39.9}, {"qty", 2.0},
                    {"discount", 4.8},        {"subtotal", 75.0}};
    return Json{{"customer_id", 101},
                {"total", 145.0},
                {"payment_condition", 1},
                {"subtotal", 149.8},
                {"discount", 4.8},
                {"cashier_id", cashierId},
                {"salesman_id", 3},
                {"sale_items", Json::array({shampoo, combo})},
                {"sale_payments", Json::array({Json{{"company_payment_method_id", 102},
                                                    {"amount", 100.0},
                                                    {"change", 0},
                                                    {"parcels", "3"}},
                                               Json{{"company_payment_method_id", 101},
                                                    {"amount", 50.0},
                                                    {"change", 0},
                                                    {"parcels", " "}}})}};
}

class SalesTest : public BackendTest {
protected:
    std::int64_t openRegister(double start) {
        Raw opened = raw(HttpMethod::Post, "/private/v1/cashiers", Json{{"start_amount", start}});
        EXPECT_EQ(opened.status, 201) << opened.body.dump();
        Raw check = raw(HttpMethod::Get, "/private/v1/cashiers/check_cashier");
        EXPECT_EQ(check.status, 200);
        auto record = core::CheckCashier::fromJson(check.body["content"]);
        return record.id.value_or(-1);
    }
};

TEST_F(SalesTest, NoRegisterIsOpenAtFirstAndSalesNeedAnOpenOne) {
    signIn();
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/cashiers/check_cashier").status, 404);
    Raw refused = raw(HttpMethod::Post, "/private/v1/pos", postedSale(1));
    EXPECT_EQ(refused.status, 422) << "yesterday's register is closed";
    EXPECT_TRUE(refused.body["messages"].is_array());
}

TEST_F(SalesTest, PostedSaleReadsBackEverywhere) {
    signIn();
    std::int64_t cashier = openRegister(150.0);
    ASSERT_GT(cashier, 0);
    Raw posted = raw(HttpMethod::Post, "/private/v1/pos", postedSale(cashier));
    ASSERT_EQ(posted.status, 201) << posted.body.dump();
    std::int64_t id = posted.body["content"]["sale"]["id"].get<std::int64_t>();

    Raw shown = raw(HttpMethod::Get, "/private/v1/sales/" + std::to_string(id));
    ASSERT_EQ(shown.status, 200);
    core::Sale sale = core::Sale::fromJson(shown.body["content"]);
    EXPECT_EQ(sale.status, "DONE");
    EXPECT_EQ(sale.customerName, "Mariana Albuquerque");
    EXPECT_DOUBLE_EQ(sale.total, 145.0);
    EXPECT_DOUBLE_EQ(sale.discount, 4.8);
    ASSERT_EQ(sale.saleItems.size(), 2u);
    EXPECT_EQ(sale.saleItems[1].itemType, "Combo");
    EXPECT_EQ(sale.saleItems[1].items.size(), 2u) << "the combo's components";
    ASSERT_EQ(sale.salePayments.size(), 2u);
    EXPECT_EQ(sale.salePayments[0].parcels, 3);
    EXPECT_FALSE(sale.salePayments[0].nsu.empty()) << "card payments get an NSU";
    EXPECT_EQ(sale.salePayments[1].sefazID, "01");
    EXPECT_TRUE(sale.hasProducts());

    std::string today = shown.body["content"]["created_at"].get<std::string>().substr(0, 10);
    Raw listed =
        raw(HttpMethod::Get, "/private/v1/sales/list?page=1&paginates_per=100&start_date=" + today +
                                 "%2000:00:00.000&end_date=" + today +
                                 "%2000:00:00.000&salesman_id=&source=PDV");
    ASSERT_EQ(listed.status, 200);
    auto sales = core::salesFromJsonArray(listed.body["content"]["sales"]);
    ASSERT_EQ(sales.size(), 1u) << "today's sales: only this one";
    EXPECT_EQ(listed.body["content"]["total"], 1);
    Raw otherSalesman =
        raw(HttpMethod::Get, "/private/v1/sales/list?page=1&paginates_per=100"
                             "&start_date=" +
                                 today + "&end_date=" + today + "&salesman_id=4&source=PDV");
    EXPECT_TRUE(otherSalesman.body["content"]["sales"].empty());

    Raw byCashier =
        raw(HttpMethod::Get, "/private/v1/cashiers/" + std::to_string(cashier) + "/sales");
    EXPECT_EQ(core::salesFromJsonArray(byCashier.body["content"]).size(), 1u);

    Raw items = raw(HttpMethod::Get, "/private/v1/items/list?search=shampoo");
    auto found = core::itensFromJsonArray(items.body["content"]);
    ASSERT_FALSE(found.empty());
    EXPECT_DOUBLE_EQ(found[0].available.value_or(0), 20.0) << "two sold from 22";
}

TEST_F(SalesTest, PositionEntriesAndClosing) {
    signIn();
    std::int64_t cashier = openRegister(150.0);
    Json sale = postedSale(cashier);
    sale["sale_payments"][1]["amount"] = 60.0; // 15.00 beyond what was due: change in cash
    ASSERT_EQ(raw(HttpMethod::Post, "/private/v1/pos", sale).status, 201);
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/cashiers/entries",
                  Json{{"category_id", 11}, {"description", ""}, {"amount", 20.0}})
                  .status,
              201);
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/cashiers/entries",
                  Json{{"category_id", 12}, {"description", ""}, {"amount", 5.5}})
                  .status,
              201);
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/cashiers/entries",
                  Json{{"category_id", 14}, {"description", "Aluguel"}, {"amount", 10.0}})
                  .status,
              201);
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/cashiers/entries",
                  Json{{"category_id", 0}, {"description", ""}, {"amount", 10.0}})
                  .status,
              422)
        << "an expense without a category";

    Raw position = raw(HttpMethod::Get, "/private/v1/cashiers/" + std::to_string(cashier));
    ASSERT_EQ(position.status, 200);
    auto figures = core::PositionCashier::fromJson(position.body["content"]);
    EXPECT_EQ(figures.startAmount, "150.00");
    EXPECT_EQ(figures.pickup, "20.00");
    EXPECT_EQ(figures.complement, "5.50");
    EXPECT_EQ(figures.outgoing, "10.00");
    EXPECT_EQ(figures.closing, "270.50"); // 150 + 145 + 5.5 - 20 - 10
    EXPECT_EQ(figures.payments.size(), 2u);

    Raw entries =
        raw(HttpMethod::Get, "/private/v1/cashiers/" + std::to_string(cashier) + "/entries");
    auto movements = core::entriesCashierFromJsonArray(entries.body["content"]);
    ASSERT_EQ(movements.size(), 5u) << "two payments and three entries";
    EXPECT_DOUBLE_EQ(movements[1].amount, 45.0) << "cash kept after 15.00 of change";

    EXPECT_EQ(raw(HttpMethod::Put, "/private/v1/cashiers/" + std::to_string(cashier),
                  Json{{"start_amount", 100.0}})
                  .status,
              200);
    EXPECT_EQ(raw(HttpMethod::Delete, "/private/v1/cashiers?end_amount=220.5&deposit=50.0").status,
              200);
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/cashiers/check_cashier").status, 404);
    Raw list = raw(HttpMethod::Get, "/private/v1/cashiers/list");
    auto registers = core::cashiersFromJsonArray(list.body["content"]["cashier"]);
    ASSERT_GE(registers.size(), 2u);
    EXPECT_EQ(registers[0].endAmount, "220.50");
    EXPECT_EQ(registers[0].closedBy, "Caixa K.");

    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/cashiers/reopen").status, 200);
    Raw check = raw(HttpMethod::Get, "/private/v1/cashiers/check_cashier");
    EXPECT_EQ(check.body["content"]["id"], cashier) << "the register just closed";
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/cashiers", Json{{"start_amount", 0.0}}).status,
              422)
        << "one open register per operator";
}

TEST_F(SalesTest, CancellingMarksTheSaleAndGivesStockBack) {
    signIn();
    std::int64_t cashier = openRegister(0);
    Raw posted = raw(HttpMethod::Post, "/private/v1/pos", postedSale(cashier));
    std::string id = std::to_string(posted.body["content"]["sale"]["id"].get<std::int64_t>());
    EXPECT_EQ(raw(HttpMethod::Delete, "/private/v1/pos/" + id + "?reason_for_cancel=").status, 422);
    EXPECT_EQ(raw(HttpMethod::Delete,
                  "/private/v1/pos/" + id + "?reason_for_cancel=Cliente%20desistiu%20%26%20saiu")
                  .status,
              200);
    auto sale =
        core::Sale::fromJson(raw(HttpMethod::Get, "/private/v1/sales/" + id).body["content"]);
    EXPECT_EQ(sale.status, "DELETED");
    EXPECT_EQ(sale.reasonForCancel, "Cliente desistiu & saiu");
    EXPECT_EQ(sale.canceledBy, 2);
    EXPECT_TRUE(sale.canceledAt);
    EXPECT_EQ(
        raw(HttpMethod::Delete, "/private/v1/pos/" + id + "?reason_for_cancel=de%20novo").status,
        422);
    auto items = core::itensFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/items/list?search=1001").body["content"]);
    ASSERT_FALSE(items.empty());
    EXPECT_DOUBLE_EQ(items[0].available.value_or(0), 22.0);
}

TEST_F(SalesTest, NfceIsIssuedWithAValidDocumentAndCfeDataIsKept) {
    signIn();
    std::int64_t cashier = openRegister(0);
    Raw posted = raw(HttpMethod::Post, "/private/v1/pos", postedSale(cashier));
    std::int64_t id = posted.body["content"]["sale"]["id"].get<std::int64_t>();
    Raw issued = raw(HttpMethod::Post, "/private/v1/nfces", Json{{"sale_id", id}});
    ASSERT_EQ(issued.status, 201) << issued.body.dump();
    const Json& content = issued.body["content"];
    std::string key = content["access_key"].get<std::string>();
    EXPECT_EQ(key.size(), 44u);
    EXPECT_NE(content["authorization_xml"].get<std::string>().find("Id=\"NFe" + key + "\""),
              std::string::npos);
    EXPECT_EQ(content["invoice_serie"], "1");
    auto sale = core::Sale::fromJson(
        raw(HttpMethod::Get, "/private/v1/sales/" + std::to_string(id)).body["content"]);
    EXPECT_EQ(sale.status, "ISSUED");
    EXPECT_EQ(sale.accessKey, key);
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/nfces/print?sale_id=" + std::to_string(id) +
                                       "&email=cliente%40exemplo.com.br")
                  .status,
              200);

    ASSERT_TRUE(sandbox->failNext("POST", "/private/v1/nfces", 502, R"({"message":"SEFAZ fora"})"));
    Raw failed = raw(HttpMethod::Post, "/private/v1/nfces", Json{{"sale_id", id}});
    EXPECT_EQ(failed.status, 502);
    EXPECT_EQ(failed.body["message"], "SEFAZ fora");

    Raw cfe = raw(HttpMethod::Put, "/private/v1/pos/cfe_issue",
                  Json{{"sale_id", id},
                       {"access_key", std::string(44, '1')},
                       {"authorization_xml", "<CFe/>"},
                       {"invoice_number", "17"},
                       {"invoice_serie", "001"},
                       {"emission_at", "2026-12-16 10:00:00.000Z"}});
    EXPECT_EQ(cfe.status, 200);
    EXPECT_EQ(cfe.body["content"]["result"], "success");
}

} // namespace
} // namespace pdv::e2e
