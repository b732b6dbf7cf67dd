// Customers, appointments, stock and reports: answers convert through the client's records, and
// each family's refusals come under its error key.
#include "backend_fixture.h"
#include "core/models/appointment.h"
#include "core/models/customer.h"
#include "core/models/entries.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/mymaterial.h"
#include "core/models/product.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"

namespace pdv::e2e {
namespace {

using core::HttpMethod;
using core::Json;

Json newCustomer() {
    return Json{{"contributor_type", "CONTACT"},
                {"short_name", "Helena Prado"},
                {"full_name", "Helena Prado"},
                {"federal_tax_id", "12345678909"},
                {"phones", Json::array({Json{{"number", "(11) 91234-5678"}}})},
                {"emails", Json::array({Json{{"address", "helena@exemplo.com.br"}}})},
                {"city_id", 2501},
                {"state_id", 25},
                {"country_id", 1},
                {"address", "Rua Augusta"},
                {"zip", "01305000"},
                {"neighborhood", "Consolação"},
                {"address_number", 250},
                {"complement", ""},
                {"channel_id", 1},
                {"birthdate", "21/01/1978"}};
}

TEST_F(BackendTest, CustomersAreCreatedUpdatedAndFound) {
    signIn();
    Raw created = raw(HttpMethod::Post, "/private/v1/contacts", newCustomer());
    ASSERT_EQ(created.status, 201) << created.body.dump();
    std::int64_t id = created.body["content"]["id"].get<std::int64_t>();
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/contacts", newCustomer()).status, 422)
        << "the same CPF twice";

    for (const char* search :
         {"helena", "H%C3%89LENA", "91234-5678", "123.456.789", "helena%40exemplo"}) {
        Raw found = raw(HttpMethod::Get, std::string("/private/v1/contacts/list?search=") + search);
        auto customers = core::custumersFromJsonArray(found.body["content"]["contacts"]);
        ASSERT_EQ(customers.size(), 1u) << search;
        EXPECT_EQ(customers[0].id, id);
        EXPECT_EQ(customers[0].cityId, 2501);
        EXPECT_EQ(customers[0].phone, "(11) 91234-5678");
        EXPECT_EQ(customers[0].birthdate, "1978-01-21");
    }

    Json update = newCustomer();
    update["id"] = id;
    update["short_name"] = "Helena Prado Souza";
    update["city_id"] = 0;
    update["state_id"] = 0;
    EXPECT_EQ(raw(HttpMethod::Put, "/private/v1/contacts/" + std::to_string(id), update).status,
              200);
    Raw details = raw(HttpMethod::Get, "/private/v1/contacts/" + std::to_string(id));
    EXPECT_EQ(details.body["content"]["short_name"], "Helena Prado Souza");
    EXPECT_TRUE(details.body["content"]["city"].is_null());
    EXPECT_TRUE(details.body["content"]["sales"].is_array());

    Raw withSales = raw(HttpMethod::Get, "/private/v1/contacts/101");
    EXPECT_FALSE(withSales.body["content"]["sales"].empty()) << "yesterday's demo sale";
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/contacts/201").status, 404) << "another unit's";

    auto states = core::statesFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/states/list?country_id=1").body["content"]);
    EXPECT_EQ(states.size(), 27u);
    auto cities = core::citiesFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/cities/list?state_id=25").body["content"]);
    EXPECT_GE(cities.size(), 5u);
    EXPECT_FALSE(core::channelsFromJsonArray(
                     raw(HttpMethod::Get, "/private/v1/channels/list").body["content"])
                     .empty());
}

TEST_F(BackendTest, AppointmentsKeepTheirHistory) {
    signIn();
    auto before = core::appointementsFromJsonArray(
        raw(HttpMethod::Get, "/appointments").body["appointments"]);
    EXPECT_GE(before.size(), 9u);
    Json body = {{"appointment", Json{{"professional_id", 3},
                                      {"note", "Primeira vez <b>aqui</b>"},
                                      {"customer_id", 101},
                                      {"status", "SCHEDULED"},
                                      {"service_id", 1021},
                                      {"started_at", "2026-12-20T14:00:00.000"},
                                      {"ended_at", "2026-12-20T14:30:00.000"}}}};
    Raw created = raw(HttpMethod::Post, "/appointments", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    std::int64_t id = created.body["appointment"]["id"].get<std::int64_t>();
    EXPECT_TRUE(created.body["appointment"]["started_at"].get<std::string>().ends_with("Z"));

    Json confirm = body;
    confirm["appointment"]["status"] = "CONFIRMED";
    confirm["appointment"]["started_at"] = created.body["appointment"]["started_at"];
    confirm["appointment"]["ended_at"] = created.body["appointment"]["ended_at"];
    EXPECT_EQ(raw(HttpMethod::Put, "/appointments/" + std::to_string(id), confirm).status, 200);
    Raw history = raw(HttpMethod::Get, "/appointments/" + std::to_string(id) + "/history");
    ASSERT_EQ(history.status, 200);
    auto entries = core::appointementsFromJsonArray(history.body);
    ASSERT_EQ(entries.size(), 2u) << "created, then confirmed; times sent back unchanged";
    EXPECT_EQ(entries[0].changesToText,
              "<p><b>Status</b>: de <i>Agendado</i> para <i>Confirmado</i></p>");
    EXPECT_EQ(entries[0].userName, "Caixa Kavrin");

    body["appointment"]["service_id"] = 1001; // a product is no service
    EXPECT_EQ(raw(HttpMethod::Post, "/appointments", body).status, 422);
}

TEST_F(BackendTest, MaterialsAndAdjustmentsChangeStock) {
    signIn();
    EXPECT_EQ(raw(HttpMethod::Post, "/materials",
                  Json{{"material", Json{{"name", "Touca Descartável"},
                                         {"initial_quantity", 10},
                                         {"minimum_quantity", 4}}}})
                  .status,
              200);
    auto materials =
        core::mymaterialsFromJsonArray(raw(HttpMethod::Get, "/materials").body["materials"]);
    auto touca = std::ranges::find_if(materials,
                                      [](const auto& m) { return m.name == "Touca Descartável"; });
    ASSERT_NE(touca, materials.end());
    EXPECT_EQ(touca->available, 10);

    std::string path = "/private/v1/adjusts/" + std::to_string(*touca->id);
    Json exit = {{"id", *touca->id},
                 {"reason", "Uso"},
                 {"operator", "false"},
                 {"quantity", 3},
                 {"status", "DONE"}};
    EXPECT_EQ(raw(HttpMethod::Post, path, exit).status, 201);
    exit["quantity"] = 50;
    EXPECT_EQ(raw(HttpMethod::Post, path, exit).status, 422) << "more than there is";
    Json entry = {{"id", 1003},
                  {"reason", "Compra"},
                  {"operator", "true"},
                  {"quantity", 5},
                  {"status", "DONE"}};
    EXPECT_EQ(raw(HttpMethod::Post, "/private/v1/adjusts/1003", entry).status, 201);
    auto products = core::productsFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/products/list").body["content"]);
    auto pomade = std::ranges::find_if(products, [](const auto& p) { return p.id == 1003; });
    ASSERT_NE(pomade, products.end());
    EXPECT_DOUBLE_EQ(pomade->available.value_or(-1), 5.0) << "was out of stock";
    materials =
        core::mymaterialsFromJsonArray(raw(HttpMethod::Get, "/materials").body["materials"]);
    touca = std::ranges::find_if(materials,
                                 [](const auto& m) { return m.name == "Touca Descartável"; });
    EXPECT_EQ(touca->available, 7);
}

TEST_F(BackendTest, CatalogueAndReportsConvert) {
    signIn();
    auto items = core::itensFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/items/list?search=").body["content"]);
    EXPECT_GE(items.size(), 19u);
    auto combo = std::ranges::find_if(items, [](const auto& i) { return i.type == "Combo"; });
    ASSERT_NE(combo, items.end());
    ASSERT_TRUE(combo->items);
    EXPECT_FALSE(combo->items->empty());
    EXPECT_FALSE(core::servicesFromJsonArray(
                     raw(HttpMethod::Get, "/private/v1/services/list").body["content"])
                     .empty());
    Raw barcode =
        raw(HttpMethod::Get, "/private/v1/products/get_product_by_barcode?barcode=20001000007");
    ASSERT_EQ(barcode.status, 200) << "the code 0020001000007 without its leading zeros";
    EXPECT_EQ(core::Product::fromJson(barcode.body["content"]).captureWeightOnScale, true);
    EXPECT_EQ(
        raw(HttpMethod::Get, "/private/v1/products/get_product_by_barcode?barcode=123").status,
        404);
    EXPECT_EQ(core::creditFromJsonArray(
                  raw(HttpMethod::Get, "/private/v1/payment_method_flags/list").body["content"])
                  .size(),
              8u);
    auto methods = core::paymentFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/company_payment_methods/list").body["content"]);
    EXPECT_EQ(methods.size(), 5u);

    std::string yesterday = raw(HttpMethod::Get, "/private/v1/cashiers/list")
                                .body["content"]["cashier"][0]["created_at"]
                                .get<std::string>()
                                .substr(0, 10);
    std::string range =
        "?start_date=" + yesterday + "%2000:00:00.000&end_date=" + yesterday + "%2000:00:00.000";
    Raw report = raw(HttpMethod::Get, "/reports/sales_per_professional" + range);
    ASSERT_EQ(report.status, 200);
    auto rows = core::salesProfissionalFromJsonArray(report.body["professionals"]);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(report.body["professionals"][0]["payments"].size(), methods.size() + 1)
        << "positional: the row's total, then one amount per payment method";
    auto entries = core::entriesFromJsonArray(
        raw(HttpMethod::Get, "/private/v1/entries/list" + range).body["content"]["entries"]);
    EXPECT_GE(entries.size(), 8u);
    EXPECT_FALSE(
        core::categoriesFromJsonArray(
            raw(HttpMethod::Get, "/private/v1/categories/list").body["content"]["categories"])
            .empty());
}

TEST_F(BackendTest, EveryFamilyFailsThroughTheFaultSwitches) {
    signIn();
    struct Case {
        const char* method;
        const char* path;
        HttpMethod verb;
        const char* target;
    };
    const Case cases[] = {
        {"GET", "/private/v1/items/list", HttpMethod::Get, "/private/v1/items/list?search="},
        {"GET", "/private/v1/cashiers/check_cashier", HttpMethod::Get,
         "/private/v1/cashiers/check_cashier"},
        {"GET", "/private/v1/contacts/list", HttpMethod::Get,
         "/private/v1/contacts/list?search=ana"},
        {"GET", "/appointments", HttpMethod::Get, "/appointments"},
        {"GET", "/materials", HttpMethod::Get, "/materials"},
        {"GET", "/reports/sales_per_professional", HttpMethod::Get,
         "/reports/sales_per_professional"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sandbox->failNext(c.method, c.path, 503, R"({"messages":["manutenção"]})"));
        Raw failed = raw(c.verb, c.target);
        EXPECT_EQ(failed.status, 503) << c.path;
        EXPECT_EQ(failed.body["messages"][0], "manutenção") << c.path;
    }
    ASSERT_TRUE(sandbox->dropNext("GET", "/private/v1/users/list"));
    auto dropped = call<std::vector<core::Professional>>(
        [&](auto done) { api->getProfessionals(std::move(done)); });
    ASSERT_FALSE(dropped);
    EXPECT_EQ(dropped.error().kind, core::ApiError::Kind::Network);
}

} // namespace
} // namespace pdv::e2e
