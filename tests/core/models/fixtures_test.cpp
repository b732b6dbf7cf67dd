// Every backend answer under tests/fixtures/api converts into its records, so the fixtures that
// other tests reuse stay valid.
#include "build_paths.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/company.h"
#include "core/models/customer.h"
#include "core/models/finance_entry.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/material.h"
#include "core/models/product.h"
#include "core/models/professional.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
#include "core/models/sale.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace pdv::core {
namespace {

// Fixtures sit in the api folder under the directory named by KAVRIN_FIXTURES_DIR.
const std::filesystem::path apiFixtures = std::filesystem::path(KAVRIN_FIXTURES_DIR) / "api";

// The file is opened in binary so its bytes reach Json::parse unchanged; a file that cannot be
// opened throws naming it, and a parse failure propagates from Json::parse.
Json loadFixture(const std::string& name) {
    std::ifstream in(apiFixtures / name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing fixture " + name);
    }
    return Json::parse(in);
}

// Converts one record and discards it, reporting a count of 1 so single records and lists share
// the same count check.
template <typename Record> std::function<std::size_t(const Json&)> one() {
    return [](const Json& json) {
        (void)Record::fromJson(json);
        return std::size_t{1};
    };
}

// The list helper is a non-type template argument; its count is the size of the vector it returns,
// so an empty list gives 0 and fails the test.
template <auto listHelper> std::function<std::size_t(const Json&)> many() {
    return [](const Json& json) { return listHelper(json).size(); };
}

struct FixtureCase {
    const char* file;
    // An empty pointer addresses the whole answer, as for appointment_history.json whose records
    // sit at its root.
    const char* pointer; // where the records are, as a JSON pointer
    std::function<std::size_t(const Json&)> convert;
};

const std::vector<FixtureCase>& fixtureCases() {
    // Built once on first use and shared by both tests; a file may appear more than once with
    // different pointers, as signin.json does.
    static const std::vector<FixtureCase> cases = {
        {"signin.json", "/content/user/default_company", one<Company>()},
        {"signin.json", "/content/companies", many<companiesFromJsonArray>()},
        {"users_list.json", "/content", many<professionalsFromJsonArray>()},
        {"items_list.json", "/content", many<itemsFromJsonArray>()},
        {"products_list.json", "/content", many<productsFromJsonArray>()},
        {"product_by_barcode.json", "/content", one<Product>()},
        {"services_list.json", "/content", many<servicesFromJsonArray>()},
        {"sale.json", "/content", one<Sale>()},
        {"sales_list.json", "/content/sales", many<salesFromJsonArray>()},
        {"sales_by_cashier.json", "/content", many<salesFromJsonArray>()},
        {"payment_methods.json", "/content", many<paymentMethodsFromJsonArray>()},
        {"card_flags.json", "/content", many<cardBrandsFromJsonArray>()},
        {"check_cashier.json", "/content", one<CheckCashier>()},
        {"cashier_position.json", "/content", one<RegisterPosition>()},
        {"cashiers_list.json", "/content/cashier", many<cashiersFromJsonArray>()},
        {"cashier_entries.json", "/content", many<registerEntriesFromJsonArray>()},
        {"categories.json", "/content/categories", many<entryCategoriesFromJsonArray>()},
        {"entries_index.json", "/content/entries", many<financeEntriesFromJsonArray>()},
        {"sales_per_professional.json", "/professionals",
         many<salesPerProfessionalFromJsonArray>()},
        {"customers.json", "/content/contacts", many<customersFromJsonArray>()},
        {"channels.json", "/content", many<channelsFromJsonArray>()},
        {"cities.json", "/content", many<citiesFromJsonArray>()},
        {"states.json", "/content", many<statesFromJsonArray>()},
        {"appointments.json", "/appointments", many<appointmentsFromJsonArray>()},
        {"appointment_history.json", "", many<appointmentsFromJsonArray>()},
        {"materials.json", "/materials", many<materialsFromJsonArray>()},
    };
    return cases;
}

TEST(FixturesTest, EveryAnswerConvertsIntoItsRecords) {
    for (const FixtureCase& c : fixtureCases()) {
        SCOPED_TRACE(std::string(c.file) + " at " + c.pointer);
        const Json answer = loadFixture(c.file);
        const Json::json_pointer pointer(c.pointer);
        // ASSERT returns from the whole test, so a missing pointer also skips every later fixture
        // in the table.
        ASSERT_TRUE(answer.contains(pointer));
        std::size_t count = 0;
        // If convert throws, count stays 0, so the next check fails as well.
        EXPECT_NO_THROW(count = c.convert(answer.at(pointer)));
        EXPECT_GT(count, 0u);
    }
}

TEST(FixturesTest, EveryFixtureFileIsCoveredAndParses) {
    // Seeded with files that have no conversion entry but must still exist as valid JSON once
    // listed.
    std::set<std::string> covered{"check_cashier_none.json", "post_sale.json",
                                  "error_messages.json"};
    for (const FixtureCase& c : fixtureCases()) {
        covered.insert(c.file);
    }
    // Only the top level of the folder is scanned, and only files ending in .json.
    for (const auto& entry : std::filesystem::directory_iterator(apiFixtures)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // A new fixture found in neither the table nor the seeded set fails here until it is
        // added.
        EXPECT_TRUE(covered.contains(name)) << "add the new fixture to the conversion table";
        EXPECT_NO_THROW(loadFixture(name));
    }
}

TEST(FixturesTest, TheDetailedSaleReadsAsTheReceiptNeedsIt) {
    const Sale sale = Sale::fromJson(loadFixture("sale.json").at("content"));
    EXPECT_EQ(sale.customerName, "Mariana Conceição");
    EXPECT_DOUBLE_EQ(sale.total, 241.8);
    // The subtotal exceeds the total by 5.0, so the two keys are read separately rather than one
    // derived from the other.
    EXPECT_DOUBLE_EQ(sale.subtotal, 246.8);
    EXPECT_TRUE(sale.hasProducts());
    ASSERT_EQ(sale.saleItems.size(), 3u);
    EXPECT_EQ(sale.saleItems[1].measurementId, "UNID");
    ASSERT_EQ(sale.saleItems[2].items.size(), 3u);
    EXPECT_EQ(sale.saleItems[2].items[2].measurementId, "UNID");
    ASSERT_EQ(sale.salePayments.size(), 2u);
    EXPECT_EQ(sale.salePayments[0].parcels, 3);
    EXPECT_EQ(sale.salePayments[1].nsu, "");

    // The list fixture nests its sales one level deeper, under content then sales.
    const auto sales = salesFromJsonArray(loadFixture("sales_list.json").at("content").at("sales"));
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_EQ(sales[1].customerName, "VENDA BALCÃO");
    EXPECT_FALSE(sales[1].hasProducts());
    EXPECT_EQ(sales[2].status, "DELETED");
    EXPECT_EQ(sales[2].customerFederalTaxId, "39053344705");
    EXPECT_EQ(sales[2].canceledBy, 9);
}

TEST(FixturesTest, TheComboItemKeepsItsComponents) {
    const auto items = itemsFromJsonArray(loadFixture("items_list.json").at("content"));
    // Item::type is an optional text, so the value searched for is wrapped in an optional to
    // compare through the projection.
    const auto combo = std::ranges::find(items, std::optional<std::string>("Combo"), &Item::type);
    ASSERT_NE(combo, items.end());
    EXPECT_EQ(combo->price, "110.0");
    ASSERT_TRUE(combo->items.has_value());
    EXPECT_EQ(combo->items->size(), 3u);
}

} // namespace
} // namespace pdv::core
