/*
 * readCustomerDetails turns a customer JSON document into display texts. It punctuates the tax id,
 * rewrites ISO dates as day/month/year and joins the address parts. It writes sale totals as R$
 * amounts with a dot for thousands and a comma for decimals. Missing or wrongly typed values fall
 * back to fixed texts and never throw, so the dialog can start from an empty object.
 * sendsCustomerSearch and customerSearchContent decide when a search is sent and what the result
 * area shows.
 */
#include "core/customers/customer_details.h"
#include "core/customers/customer_search.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Currency texts separate "R$" from the amount with this sequence, so the expected values below
// must use it too.
const std::string nbsp = "\xC2\xA0";

Json fullDocument() {
    return Json::parse(R"({
        "id": 101, "short_name": "Mariana Albuquerque", "federal_tax_id": "52998224725",
        "emails": [{"id": 1, "address": "mariana@exemplo.com.br"}],
        "phones": [{"id": 1, "number": "(11) 98765-4321"}],
        "birthdate": "1990-04-12", "address": "Avenida Paulista", "address_number": "1000",
        "city": {"id": 2501, "name": "São Paulo"},
        "state": {"id": 25, "short_name": "SP", "full_name": "São Paulo"},
        "sales": [
            {"id": 7, "created_at": "2026-03-09T14:22:31.123-03:00",
             "salesman": {"id": 3, "name": "Ana Souza"}, "total": "1234.5"},
            {"id": 8, "created_at": "2026-03-08T09:00:00.000-03:00",
             "salesman": {"id": 4, "name": "Bruno Lima"}, "total": "150.5"}
        ]})");
}

} // namespace

TEST(CustomerDetails, ReadsEveryValueOfAFullDocument) {
    const CustomerDetails details = readCustomerDetails(fullDocument());
    EXPECT_EQ(details.name, "Mariana Albuquerque");
    EXPECT_EQ(details.taxId, "529.982.247-25");
    EXPECT_EQ(details.email, "mariana@exemplo.com.br");
    EXPECT_EQ(details.phone, "(11) 98765-4321");
    EXPECT_EQ(details.birthdate, "12/04/1990");
    EXPECT_EQ(details.address, "Avenida Paulista, 1000 - São Paulo - São Paulo");
    ASSERT_EQ(details.sales.size(), 2u);
    // Example: total "1234.5" becomes 1.234,50, and created_at keeps its own calendar day
    // (09/03/2026) whatever the offset.
    EXPECT_EQ(details.sales[0],
              (CustomerSaleRow{7, "09/03/2026", "Ana Souza", "R$" + nbsp + "1.234,50"}));
    EXPECT_EQ(details.sales[1].value, "R$" + nbsp + "150,50");
}

TEST(CustomerDetails, MissingOrOddValuesNeverFailTheDialog) {
    // The empty document the dialog starts with.
    CustomerDetails details = readCustomerDetails(Json::object());
    EXPECT_EQ(details.name, "");
    // An empty document gives " - " with spaces for email and phone, while an empty list gives "-"
    // without them; both forms are pinned here.
    EXPECT_EQ(details.email, " - ");
    EXPECT_EQ(details.phone, " - ");
    EXPECT_EQ(details.birthdate, "");
    EXPECT_EQ(details.address, "-");
    EXPECT_TRUE(details.sales.empty());

    Json odd = fullDocument();
    odd["emails"] = Json::array();                 // empty lists: "-"
    odd["phones"] = Json::array({Json::object()}); // an element without its number: "-"
    odd["city"] = Json{{"id", 2501}};              // a city without a name: no address
    odd["birthdate"] = "12/04/1990";               // not ISO: shown as it came
    odd["sales"] = Json::parse(R"([
        {"id": "9", "created_at": "ontem", "total": 10},
        {"id": 10, "salesman": null, "total": "abc"},
        {"id": 11}
    ])");
    details = readCustomerDetails(odd);
    // An empty email list and a phone element without a number both show as a bare "-".
    EXPECT_EQ(details.email, "-");
    EXPECT_EQ(details.phone, "-");
    EXPECT_EQ(details.address, "-");
    EXPECT_EQ(details.birthdate, "12/04/1990");
    ASSERT_EQ(details.sales.size(), 3u);
    // The id given as the text "9" is dropped, a created_at that is not ISO is shown as it came, a
    // numeric total 10 is accepted, and a missing salesman is an empty name.
    EXPECT_EQ(details.sales[0],
              (CustomerSaleRow{std::nullopt, "ontem", "", "R$" + nbsp + "10,00"}));
    // A total that is not a number, like "abc", shows as zero rather than failing the row.
    EXPECT_EQ(details.sales[1].value, "R$" + nbsp + "0,00");
    EXPECT_EQ(details.sales[2], (CustomerSaleRow{11, "", "", "R$" + nbsp + "0,00"}));

    odd["emails"] = "a@b.c"; // not a list: " - "
    odd["address_number"] = 12;
    odd["city"] = Json{{"name", "Santos"}};
    details = readCustomerDetails(odd);
    EXPECT_EQ(details.email, " - ");
    // An integer address number is joined like a text one, and a city with only a name is enough
    // to build the address.
    EXPECT_EQ(details.address, "Avenida Paulista, 12 - Santos - São Paulo");
    // A document that is not an object still yields the "-" address.
    EXPECT_EQ(readCustomerDetails(Json::array()).address, "-");
}

TEST(CustomerSearch, SendsFromTheMinimumCharactersAndShowsWhatTheTextAsks) {
    // The screen search starts at 2 characters and the picker at 3. "Zé" is 2 characters but 3
    // UTF-8 bytes, so the count is by character.
    EXPECT_FALSE(sendsCustomerSearch("a", customerScreenMinimumSearch));
    EXPECT_TRUE(sendsCustomerSearch("ab", customerScreenMinimumSearch));
    EXPECT_TRUE(sendsCustomerSearch("Zé", customerScreenMinimumSearch)); // characters, not bytes
    EXPECT_FALSE(sendsCustomerSearch("ab", customerPickerMinimumSearch));
    EXPECT_TRUE(sendsCustomerSearch("abc", customerPickerMinimumSearch));
    EXPECT_FALSE(sendsCustomerSearch("Zé", customerPickerMinimumSearch));

    // An empty text shows the hint even when results exist; a non-empty text with zero results
    // shows NoResults.
    EXPECT_EQ(customerSearchContent("", 5), CustomerSearchContent::Hint);
    EXPECT_EQ(customerSearchContent("a", 0), CustomerSearchContent::NoResults);
    EXPECT_EQ(customerSearchContent("a", 2), CustomerSearchContent::Results);
}
