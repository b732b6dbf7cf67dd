// Customers, appointments, stock, catalogue and reports through the operations the screens call.
#include "backend_fixture.h"

#include <algorithm>

namespace pdv::e2e {
namespace {

using core::ApiError;
using core::ApiService;

// The service "Escova" of unit 1 (with professional Ana Souza and customer Mariana).
constexpr std::int64_t kEscova = 1024;

// Each test starts signed in. If the base SetUp failed fatally, sign-in is skipped and the test is
// reported as failed.
class RecordsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (!HasFatalFailure())
            signIn();
    }

    // Each call sends the search text to the backend, so every result comes from the backend's own
    // matching.
    std::vector<core::Customer> customers(const std::string& search) {
        return value<std::vector<core::Customer>>(
            [&](auto done) { api->customers(search, std::move(done)); });
    }
};

// One full set of customer fields. The tax id, phone and e-mail are what the searches below look
// for. The birthdate goes in as day/month/year and is expected back as year-month-day.
ApiService::CustomerFields helena() {
    return {.contributorType = "CONTACT",
            .shortName = "Helena Prado",
            .federalTaxId = "12345678909",
            .phone = "(11) 91234-5678",
            .email = "helena@exemplo.com.br",
            .cityId = 2501,
            .stateId = 25,
            .address = "Rua Augusta",
            .zip = "01305000",
            .neighborhood = "Consolação",
            .addressNumber = 250,
            .complement = "",
            .channelId = 1,
            .birthdate = "21/01/1978"};
}

TEST_F(RecordsTest, CustomersAreCreatedUpdatedAndFound) {
    EXPECT_TRUE(value<bool>([&](auto done) { api->createCustomer(helena(), std::move(done)); }));
    // The second create with the same fields repeats the tax id, so it must fail as a server value
    // with status 422.
    auto twice = call<bool>([&](auto done) { api->createCustomer(helena(), std::move(done)); });
    ASSERT_FALSE(twice) << "the same CPF twice";
    EXPECT_EQ(twice.error().kind, ApiError::Kind::ServerValue);
    EXPECT_EQ(twice.error().status, 422);

    // Name without regard to case or accents, phone and tax id by their digits, e-mail; an
    // ampersand in the search stays in the text.
    std::optional<std::int64_t> id;
    // Every search must find exactly one customer, and it must be the same one each time.
    for (const char* search : {"helena", "HÉLENA", "91234-5678", "123.456.789", "helena@exemplo"}) {
        auto found = customers(search);
        ASSERT_EQ(found.size(), 1u) << search;
        // The id is taken on the first pass and every later pass is checked against it. A found
        // record without an id gives −1.
        id = id.value_or(found[0].id.value_or(-1));
        EXPECT_EQ(found[0].id, id) << search;
        EXPECT_EQ(found[0].cityId, 2501);
        EXPECT_EQ(found[0].phone, "(11) 91234-5678");
        EXPECT_EQ(found[0].birthdate, "1978-01-21");
    }
    // If the ampersand were taken as a query separator, the search would become "helena" and find
    // her. An empty result shows the whole text was searched.
    EXPECT_TRUE(customers("helena&search=ana").empty());
    ASSERT_TRUE(id);

    ApiService::CustomerFields changed = helena();
    changed.shortName = "Helena Prado Souza";
    // City and state 0 stand for none: the update must clear the city, and it reads back as null.
    changed.cityId = 0;
    changed.stateId = 0;
    EXPECT_TRUE(
        value<bool>([&](auto done) { api->updateCustomer(*id, changed, std::move(done)); }));
    auto details = value<core::Json>([&](auto done) { api->customer(*id, std::move(done)); });
    EXPECT_EQ(details["short_name"], "Helena Prado Souza");
    EXPECT_TRUE(details["city"].is_null()) << "city 0 means none";
    EXPECT_TRUE(details["sales"].is_array());

    // The fixture's seeded customer has a sale from the demo data, so the sales list can be
    // checked non-empty. Customer 201 belongs to another unit and gives 404.
    auto withSales =
        value<core::Json>([&](auto done) { api->customer(kMariana, std::move(done)); });
    EXPECT_FALSE(withSales["sales"].empty()) << "yesterday's demo sale";
    auto foreign = call<core::Json>([&](auto done) { api->customer(201, std::move(done)); });
    ASSERT_FALSE(foreign) << "another unit's customer";
    EXPECT_EQ(foreign.error().status, 404);
}

TEST_F(RecordsTest, TheCustomerFormLookups) {
    auto states = value<std::vector<core::State>>([&](auto done) { api->states(std::move(done)); });
    // 27 states are expected. State 25's cities must include 2501, the city the customer fields
    // use.
    EXPECT_EQ(states.size(), 27u);
    auto cities =
        value<std::vector<core::City>>([&](auto done) { api->cities(25, std::move(done)); });
    EXPECT_GE(cities.size(), 5u);
    EXPECT_TRUE(std::ranges::any_of(cities, [](const auto& c) { return c.id == 2501; }));
    EXPECT_FALSE(value<std::vector<core::Channel>>([&](auto done) {
                     api->channels(std::move(done));
                 }).empty());
}

TEST_F(RecordsTest, AppointmentsKeepTheirHistory) {
    // Fetches the full list again on each call, so counts taken before and after can be compared
    // exactly.
    auto appointments = [&] {
        return value<core::AppointmentList>([&](auto done) { api->appointments(std::move(done)); })
            .appointments;
    };
    const std::size_t before = appointments().size();
    EXPECT_GE(before, 9u);

    // A half-hour slot. The update sends the same start and end, so the history should record only
    // the status change.
    const core::DateTime start{2026, 12, 20, 14, 0};
    const core::DateTime end{2026, 12, 20, 14, 30};
    EXPECT_TRUE(value<bool>([&](auto done) {
        // The note carries markup. It is found below by exact text, so it must come back
        // unchanged.
        api->createAppointment(kAna, "Primeira vez <b>aqui</b>", kMariana, kEscova, start, end,
                               std::move(done));
    }));
    auto after = appointments();
    ASSERT_EQ(after.size(), before + 1);
    auto created = std::ranges::find_if(
        after, [](const auto& a) { return a.note == "Primeira vez <b>aqui</b>"; });
    ASSERT_NE(created, after.end());
    ASSERT_TRUE(created->id);
    EXPECT_EQ(created->status, "SCHEDULED");
    EXPECT_TRUE(created->startedAt.value_or("").ends_with("Z")) << "answered in UTC";

    EXPECT_TRUE(value<bool>([&](auto done) {
        api->updateAppointment(*created->id, kAna, "Primeira vez <b>aqui</b>", kMariana,
                               "CONFIRMED", kEscova, start, end, std::move(done));
    }));
    auto history = value<std::vector<core::Appointment>>(
        [&](auto done) { api->appointmentHistory(*created->id, std::move(done)); });
    // Entry 0 holds the status change, so the newest change comes first in the history.
    ASSERT_EQ(history.size(), 2u) << "created, then confirmed; the times sent back unchanged";
    EXPECT_EQ(history[0].changesToText,
              "<p><b>Status</b>: de <i>Agendado</i> para <i>Confirmado</i></p>");
    EXPECT_EQ(history[0].userName, "Caixa Kavrin");

    auto product = call<bool>([&](auto done) {
        // 1001 is the item the shampoo search finds below. A product is refused as an
        // appointment's service with 422.
        api->createAppointment(kAna, "", kMariana, 1001, start, end, std::move(done));
    });
    ASSERT_FALSE(product) << "a product is no service";
    EXPECT_EQ(product.error().status, 422);
    auto backwards = call<bool>([&](auto done) {
        // Start and end are swapped. After both refusals the count is still one above the start,
        // so nothing was stored.
        api->createAppointment(kAna, "", kMariana, kEscova, end, start, std::move(done));
    });
    ASSERT_FALSE(backwards) << "the end comes after the start";
    EXPECT_EQ(appointments().size(), before + 1);
}

TEST_F(RecordsTest, MaterialsAndAdjustmentsChangeStock) {
    // A name that is not found gives a default Material with no id, which the ASSERT on the id
    // catches.
    auto material = [&](const std::string& name) {
        auto all =
            value<std::vector<core::Material>>([&](auto done) { api->materials(std::move(done)); });
        auto found = std::ranges::find_if(all, [&](const auto& m) { return m.name == name; });
        return found == all.end() ? core::Material{} : *found;
    };
    // Created with 10 available and 4 as the minimum, as the checks below read back.
    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->createMaterial("Touca Descartável", 10, 4, std::move(done)); }));
    auto again = call<bool>(
        [&](auto done) { api->createMaterial("Touca Descartável", 1, 1, std::move(done)); });
    EXPECT_FALSE(again) << "material names are unique";
    const core::Material touca = material("Touca Descartável");
    ASSERT_TRUE(touca.id);
    EXPECT_EQ(touca.available, 10);
    EXPECT_EQ(touca.minimumQuantity, 4);

    // "false" takes stock away: 10 − 3 leaves 7. The 50 asked for next exceeds the 7 left, so it
    // is refused and the count stays 7.
    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->adjustStock(*touca.id, "Uso", "false", 3, std::move(done)); }));
    auto tooMany = call<bool>(
        [&](auto done) { api->adjustStock(*touca.id, "Uso", "false", 50, std::move(done)); });
    ASSERT_FALSE(tooMany) << "more than there is";
    EXPECT_EQ(tooMany.error().status, 422);
    EXPECT_EQ(material("Touca Descartável").available, 7);

    // "true" adds stock: product 1003 goes from none to 5.
    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->adjustStock(1003, "Compra", "true", 5, std::move(done)); }));
    auto products =
        value<std::vector<core::Product>>([&](auto done) { api->products(std::move(done)); });
    auto pomade = std::ranges::find_if(products, [](const auto& p) { return p.id == 1003; });
    ASSERT_NE(pomade, products.end());
    EXPECT_DOUBLE_EQ(pomade->available.value_or(-1), 5.0) << "was out of stock";
}

TEST_F(RecordsTest, CatalogueConverts) {
    // With no search text every item is listed, and a combo carries the list of its components.
    auto items = value<std::vector<core::Item>>(
        [&](auto done) { api->items(std::nullopt, std::move(done)); });
    EXPECT_GE(items.size(), 19u);
    auto combo = std::ranges::find_if(items, [](const auto& i) { return i.type == "Combo"; });
    ASSERT_NE(combo, items.end());
    ASSERT_TRUE(combo->items);
    EXPECT_FALSE(combo->items->empty());
    auto shampoo =
        value<std::vector<core::Item>>([&](auto done) { api->items("shampoo", std::move(done)); });
    ASSERT_EQ(shampoo.size(), 1u);
    EXPECT_EQ(shampoo[0].id, 1001);

    EXPECT_FALSE(value<std::vector<core::Service>>([&](auto done) {
                     api->services(std::move(done));
                 }).empty());
    auto coffee = value<std::vector<core::Product>>(
        [&](auto done) { api->productsByBarcode("0020001000007", std::move(done)); });
    ASSERT_EQ(coffee.size(), 1u) << "found without its leading zeros";
    EXPECT_EQ(coffee[0].captureWeightOnScale, true);
    auto unknown = call<std::vector<core::Product>>(
        [&](auto done) { api->productsByBarcode(std::int64_t{123}, std::move(done)); });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().status, 404);

    // These counts come from the seeded data: 8 card brands and 5 payment methods.
    EXPECT_EQ(value<std::vector<core::CardBrand>>([&](auto done) {
                  api->cardBrands(std::move(done));
              }).size(),
              8u);
    EXPECT_EQ(value<std::vector<core::PaymentMethod>>([&](auto done) {
                  api->paymentMethods(std::move(done));
              }).size(),
              5u);
    EXPECT_FALSE(value<std::vector<core::EntryCategory>>([&](auto done) {
                     api->entryCategories(std::move(done));
                 }).empty());
}

TEST_F(RecordsTest, YesterdaysReportsConvert) {
    auto registers =
        value<std::vector<core::Cashier>>([&](auto done) { api->registers(std::move(done)); });
    ASSERT_FALSE(registers.empty());
    // No register is opened in this test, so the first register listed is a seeded one, and its
    // creation time picks the day of the reports.
    const core::DateTime yesterday = registers[0].createdAt;

    auto rows = value<std::vector<core::SalePerProfessional>>(
        [&](auto done) { api->salesPerProfessional(yesterday, yesterday, std::move(done)); });
    ASSERT_FALSE(rows.empty());
    const std::size_t methods = value<std::vector<core::PaymentMethod>>([&](auto done) {
                                    api->paymentMethods(std::move(done));
                                }).size();
    for (const auto& row : rows) {
        // Each row has one more amount than there are payment methods.
        ASSERT_EQ(row.payments.size(), methods + 1)
            << "positional: the row's total, then one amount per payment method";
    }
    // At least one professional must have sold something, with a positive products-and-services
    // total.
    auto sold = std::ranges::find_if(rows, [](const auto& r) { return r.salesCount > 0; });
    ASSERT_NE(sold, rows.end());
    EXPECT_GT(sold->productsServicesTotal.value_or(0), 0);

    auto entries = value<std::vector<core::FinanceEntry>>(
        [&](auto done) { api->financeEntries(yesterday, std::move(done)); });
    EXPECT_GE(entries.size(), 8u);
}

} // namespace
} // namespace pdv::e2e
