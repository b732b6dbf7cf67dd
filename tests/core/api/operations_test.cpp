// Every endpoint operation against its row: method, URL, body text, success code, result path,
// records and error key. One table row per operation.
#include "api_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace pdv::core;
using namespace pdv::core::testing;

namespace {

// What a call resolved with, as one comparable line.
struct Observed {
    // Counts how many times the callback ran, so a result delivered twice shows up as 2 instead of
    // passing unnoticed.
    int calls = 0;
    // Holds the summary() text of the result, not the result itself, so rows of any record type
    // compare as plain strings.
    std::optional<std::string> value; // set on success
    std::optional<ApiError> error;    // set on failure
};

// Turns an error into the text that a row's errorValue is compared with. A server value is
// rendered through valueText, Refused and Generic become fixed words, and every other kind falls
// back to the error's own text.
std::string errorLine(const ApiError& error) {
    switch (error.kind) {
    case ApiError::Kind::ServerValue:
        return valueText(error.value);
    case ApiError::Kind::Refused:
        return "refused";
    case ApiError::Kind::Generic:
        return "generic";
    default:
        return error.text;
    }
}

// Prints a record's id when the type has an id member, which the requires-expression detects at
// compile time. The id is tested and dereferenced like an optional, giving "null" when it is
// empty. A type without an id prints "-", the text the salesPerProfessional row expects in "3
// first -".
template <class T> std::string idText(const T& record) {
    if constexpr (requires { record.id; }) {
        return record.id ? std::to_string(*record.id) : "null";
    } else {
        return "-";
    }
}
// The summary overloads reduce each result type to one comparable line, and overload resolution
// picks the one that matches the callback's T.
std::string summary(bool value) {
    return value ? "true" : "false";
}
std::string summary(const Json& value) {
    return value.dump();
}
std::string summary(const Sale& sale) {
    return "sale " + idText(sale);
}
// A list prints its size and, when it is not empty, the first record's id: eleven items whose
// first id is 501 give "11 first 501", and an empty list gives "0".
template <class T> std::string summary(const std::vector<T>& records) {
    return std::to_string(records.size()) + (records.empty() ? "" : " first " + idText(records[0]));
}
// Appointments are summarised like any list, and the unreadable count is appended only when some
// entries could not be read. The appointments row's "3 first 401" therefore also requires that
// none of them was unreadable.
std::string summary(const AppointmentList& list) {
    return summary(list.appointments) +
           (list.unreadable.empty() ? "" : " unreadable " + std::to_string(list.unreadable.size()));
}

// Builds the callback handed to an operation. It captures observed by reference, so the Observed
// must outlive the request, and each test keeps it alive until settle() has delivered. ApiResult
// is used like std::expected: it is truthy on success with the value behind *, and otherwise
// carries error().
template <class T> ApiCallback<T> observe(Observed& observed) {
    return [&observed](ApiResult<T> result) {
        ++observed.calls;
        if (result) {
            observed.value = summary(*result);
        } else {
            observed.error = result.error();
        }
    };
}

using Call = std::function<void(ApiService&, Observed&)>;

// One operation's contract: how to invoke it, and everything the fake HTTP client must see and
// answer.
struct OperationRow {
    const char* name;
    Call call;
    HttpMethod method;
    std::string target; // after the base URL
    // Empty means the request must carry no body at all, which is not the same as an empty string.
    std::optional<std::string> body;
    // The only status this operation accepts as success; answering with the other of 200 and 201
    // must fail.
    int success;
    // The canned body of the success answer. An empty string marks an operation whose success body
    // is not read, and the parse tests skip such rows.
    std::string successBody;
    // Expected summary() text of the delivered value.
    std::string result;
    // The rows use "single" and "e" where the operation reads message or error, and other texts
    // such as "refused" where only the kind decides.
    std::string errorValue; // of an answer {"messages":["m"],"message":"single","error":"e"}
};

// Midnight of one day; the operations that take a single date send it as both start_date and
// end_date.
const DateTime day{.year = 2024, .month = 3, .day = 5};
// The query form of day: the space and colons of "2024-03-05 00:00:00.000" are percent-encoded as
// %20 and %3A.
const std::string dayQuery = "2024-03-05%2000%3A00%3A00.000";

// A sale with every field the fiscal report sends. Its 123000 microseconds and utc flag must come
// out as ".123Z" in the reportIssuedCfe body.
Sale saleForFiscalIssue() {
    Sale sale;
    sale.id = 1024;
    sale.accessKey = "CFe3524";
    sale.authorizationXml = "<CFe/>";
    sale.invoiceNumber = "000123";
    sale.invoiceSerie = "900001";
    sale.emissionAt = DateTime{.year = 2024,
                               .month = 3,
                               .day = 5,
                               .hour = 14,
                               .minute = 22,
                               .second = 31,
                               .microsecond = 123000,
                               .utc = true};
    return sale;
}

// Form values shared by createCustomer and updateCustomer; only the head of the two expected
// bodies differs.
const ApiService::CustomerFields customer{.contributorType = "CONTACT",
                                          .shortName = "Ana Souza",
                                          .federalTaxId = "12345678909",
                                          .phone = "(11) 99999-0000",
                                          .email = "ana@x.com",
                                          .cityId = 3509502,
                                          .stateId = 35,
                                          .address = "Rua A",
                                          .zip = "01310100",
                                          .neighborhood = "Centro",
                                          .addressNumber = 10,
                                          .complement = "",
                                          .channelId = 2,
                                          .birthdate = "05/03/1990"};
// Expected JSON after the head. Phone and email become one-element arrays of objects, and
// country_id 1 is added although it is not a form field. The key order matters because bodies are
// compared as exact text.
const std::string customerTail =
    R"("federal_tax_id":"12345678909","phones":[{"number":"(11) 99999-0000"}],"emails":[{"address":"ana@x.com"}],"city_id":3509502,"state_id":35,"country_id":1,"address":"Rua A","zip":"01310100","neighborhood":"Centro","address_number":10,"complement":"","channel_id":2,"birthdate":"05/03/1990"})";

// The appointment rows' lambdas capture start and end by value, which keeps them valid after this
// function returns its vector.
std::vector<OperationRow> operationRows() {
    using enum HttpMethod;
    const DateTime start{.year = 2024, .month = 3, .day = 5, .hour = 14};
    // 250 microseconds, not a whole millisecond: the appointment rows expect start as ".000" but
    // end as ".000250".
    const DateTime end{.year = 2024, .month = 3, .day = 5, .hour = 15, .microsecond = 250};
    return {
        {"items",
         [](ApiService& a, Observed& o) {
             // The space and the ampersand must be encoded as %20 and %26, or the ampersand would
             // split the query into another parameter. The next row shows that without a search
             // the parameter stays, empty.
             a.items("corte & barba", observe<std::vector<Item>>(o));
         },
         Get,
         "/private/v1/items/list?search=corte%20%26%20barba",
         {},
         200,
         fixture("items_list.json"),
         "11 first 501",
         "[m]"},
        {"items without search",
         [](ApiService& a, Observed& o) { a.items(std::nullopt, observe<std::vector<Item>>(o)); },
         Get,
         "/private/v1/items/list?search=",
         {},
         200,
         fixture("items_list.json"),
         "11 first 501",
         "[m]"},
        {"products",
         [](ApiService& a, Observed& o) { a.products(observe<std::vector<Product>>(o)); },
         Get,
         "/private/v1/products/list",
         {},
         200,
         fixture("products_list.json"),
         "5 first 501",
         "[m]"},
        {"productsByBarcode",
         [](ApiService& a, Observed& o) {
             // The row expects the leading zeros of the barcode to be dropped in the query, so
             // 0007891234567895 becomes 7891234567895.
             a.productsByBarcode("0007891234567895", observe<std::vector<Product>>(o));
         },
         Get,
         "/private/v1/products/get_product_by_barcode?barcode=7891234567895",
         {},
         200,
         fixture("product_by_barcode.json"),
         "1 first 502",
         "[m]"},
        {"services",
         [](ApiService& a, Observed& o) { a.services(observe<std::vector<Service>>(o)); },
         Get,
         "/private/v1/services/list",
         {},
         200,
         fixture("services_list.json"),
         "5 first 601",
         "[m]"},
        {"professionals",
         [](ApiService& a, Observed& o) { a.professionals(observe<std::vector<Professional>>(o)); },
         Get,
         "/private/v1/users/list",
         {},
         200,
         fixture("users_list.json"),
         "4 first 4",
         "[m]"},
        {"paymentMethods",
         [](ApiService& a, Observed& o) {
             a.paymentMethods(observe<std::vector<PaymentMethod>>(o));
         },
         Get,
         "/private/v1/company_payment_methods/list",
         {},
         200,
         fixture("payment_methods.json"),
         "5 first 1",
         "[m]"},
        {"cardBrands",
         [](ApiService& a, Observed& o) { a.cardBrands(observe<std::vector<CardBrand>>(o)); },
         Get,
         "/private/v1/payment_method_flags/list",
         {},
         200,
         fixture("card_flags.json"),
         "5 first 1",
         "[m]"},
        {"createSale",
         [](ApiService& a, Observed& o) {
             // The arguments map to the body as total 45, subtotal 50, discount 5, cashier 77 and
             // salesman 4. The expected body also shows std::nullopt as customer_id null, whole
             // numbers as 45.0, the item name left out, amount sent as price and quantity as qty,
             // and fixed payment_condition, change and parcels values.
             a.createSale(std::nullopt, 45.0, 50.0, 5.0, 77, 4,
                          {{.name = "Pomada",
                            .quantity = 1,
                            .amount = 50,
                            .item_id = 502,
                            .item_type = "Product",
                            .discount = 5,
                            .subtotal = 45}},
                          {{.company_payment_method_id = 1, .amount = 50}}, observe<bool>(o));
         },
         Post, "/private/v1/pos",
         R"({"customer_id":null,"total":45.0,"payment_condition":1,"subtotal":50.0,"discount":5.0,"cashier_id":77,"salesman_id":4,"sale_items":[{"item_type":"Product","item_id":502,"price":50.0,"qty":1.0,"discount":5.0,"subtotal":45.0}],"sale_payments":[{"company_payment_method_id":1,"amount":50.0,"change":0,"parcels":" "}]})",
         201, fixture("post_sale.json"), "true", "[m]"},
        {"sale",
         [](ApiService& a, Observed& o) { a.sale(1024, observe<Sale>(o)); },
         Get,
         "/private/v1/sales/1024",
         {},
         200,
         fixture("sale.json"),
         "sale 1024",
         "[m]"},
        {"saleDetails",
         [](ApiService& a, Observed& o) { a.saleDetails(1024, observe<Sale>(o)); },
         Get,
         "/private/v1/sales/1024",
         {},
         200,
         fixture("sale.json"),
         "sale 1024",
         "Exception: [m]"},
        {"cancelSale",
         [](ApiService& a, Observed& o) {
             // The reason travels in the query, so its space, slash and question mark must be
             // encoded. The success body is empty, and the 422 error is expected as the Refused
             // kind instead of any key of the body.
             a.cancelSale(Sale{.id = 1024}, "cliente desistiu/troca?", observe<bool>(o));
         },
         Delete,
         "/private/v1/pos/1024?reason_for_cancel=cliente%20desistiu%2Ftroca%3F",
         {},
         200,
         "",
         "true",
         "refused"},
        {"reportIssuedCfe",
         [](ApiService& a, Observed& o) {
             // The content envelope of the PUT answer is unwrapped: the value compared is the
             // inner object, dumped.
             a.reportIssuedCfe(saleForFiscalIssue(), observe<Json>(o));
         },
         Put, "/private/v1/pos/cfe_issue",
         R"({"sale_id":1024,"access_key":"CFe3524","authorization_xml":"<CFe/>","invoice_number":"000123","invoice_serie":"900001","emission_at":"2024-03-05 14:22:31.123Z"})",
         200, R"({"content":{"id":1024,"status":"ISSUED"}})", R"({"id":1024,"status":"ISSUED"})",
         "[m]"},
        {"issueNfce", [](ApiService& a, Observed& o) { a.issueNfce(1024, observe<Json>(o)); }, Post,
         "/private/v1/nfces", R"({"sale_id":1024})", 201, R"({"content":{"chave":"3524"}})",
         R"({"chave":"3524"})", "single"},
        {"emailNfce",
         [](ApiService& a, Observed& o) { a.emailNfce(1024, "a+b@x.com", observe<bool>(o)); },
         Get,
         "/private/v1/nfces/print?sale_id=1024&email=a%2Bb%40x.com",
         {},
         200,
         "",
         "true",
         "single"},
        {"sales",
         [](ApiService& a, Observed& o) { a.sales(day, 4, observe<std::vector<Sale>>(o)); },
         Get,
         "/private/v1/sales/list?page=1&paginates_per=100&start_date=" + dayQuery +
             "&end_date=" + dayQuery + "&salesman_id=4&source=PDV",
         {},
         200,
         fixture("sales_list.json"),
         "3 first 1024",
         "[m]"},
        {"salesOfRegister",
         [](ApiService& a, Observed& o) { a.salesOfRegister(77, observe<std::vector<Sale>>(o)); },
         Get,
         "/private/v1/cashiers/77/sales",
         {},
         200,
         fixture("sales_by_cashier.json"),
         "3 first 1024",
         "[m]"},
        {"currentRegister",
         [](ApiService& a, Observed& o) {
             // currentRegister is expected to report a fixed message instead of any key of the
             // error body.
             a.currentRegister(observe<std::vector<CheckCashier>>(o));
         },
         Get,
         "/private/v1/cashiers/check_cashier",
         {},
         200,
         fixture("check_cashier.json"),
         "1 first 77",
         "Failed to load check cashiers"},
        {"openRegister", [](ApiService& a, Observed& o) { a.openRegister(100, observe<bool>(o)); },
         Post, "/private/v1/cashiers", R"({"start_amount":100.0})", 201, "", "true", "[m]"},
        {"closeRegister",
         [](ApiService& a, Observed& o) { a.closeRegister(50, 150, observe<bool>(o)); },
         Delete,
         "/private/v1/cashiers?end_amount=150.0&deposit=50.0",
         {},
         200,
         "",
         "true",
         "[m]"},
        {"changeOpeningAmount",
         [](ApiService& a, Observed& o) { a.changeOpeningAmount(77, 80.5, observe<bool>(o)); }, Put,
         "/private/v1/cashiers/77", R"({"start_amount":80.5})", 200, "", "true", "[m]"},
        {"reopenRegister",
         [](ApiService& a, Observed& o) { a.reopenRegister(observe<bool>(o)); },
         Get,
         "/private/v1/cashiers/reopen",
         {},
         200,
         "",
         "true",
         "[m]"},
        {"registerPosition",
         [](ApiService& a, Observed& o) {
             a.registerPosition(77, observe<std::vector<RegisterPosition>>(o));
         },
         Get,
         "/private/v1/cashiers/77",
         {},
         200,
         fixture("cashier_position.json"),
         "1 first 77",
         "[m]"},
        {"registers",
         [](ApiService& a, Observed& o) { a.registers(observe<std::vector<Cashier>>(o)); },
         Get,
         "/private/v1/cashiers/list",
         {},
         200,
         fixture("cashiers_list.json"),
         "3 first 77",
         "[m]"},
        {"createFinanceEntry",
         [](ApiService& a, Observed& o) {
             a.createFinanceEntry(11, "Café \"forte\"", 12, observe<bool>(o));
         },
         Post, "/private/v1/cashiers/entries",
         R"({"category_id":11,"description":"Café \"forte\"","amount":12.0})", 201, "", "true",
         "[m]"},
        {"registerEntries",
         [](ApiService& a, Observed& o) {
             a.registerEntries(77, observe<std::vector<RegisterEntry>>(o));
         },
         Get,
         "/private/v1/cashiers/77/entries",
         {},
         200,
         fixture("cashier_entries.json"),
         "4 first 301",
         "[m]"},
        {"entryCategories",
         [](ApiService& a, Observed& o) {
             a.entryCategories(observe<std::vector<EntryCategory>>(o));
         },
         Get,
         "/private/v1/categories/list",
         {},
         200,
         fixture("categories.json"),
         "5 first 11",
         "[m]"},
        {"financeEntries",
         [](ApiService& a, Observed& o) {
             // start_date and end_date are both the same midnight.
             a.financeEntries(day, observe<std::vector<FinanceEntry>>(o));
         },
         Get,
         "/private/v1/entries/list?start_date=" + dayQuery + "&end_date=" + dayQuery,
         {},
         200,
         fixture("entries_index.json"),
         "3 first 901",
         "[m]"},
        {"salesPerProfessional",
         [](ApiService& a, Observed& o) {
             // A two-day range; this endpoint lives under /reports, outside /private/v1.
             a.salesPerProfessional(day, DateTime{.year = 2024, .month = 3, .day = 6},
                                    observe<std::vector<SalePerProfessional>>(o));
         },
         Get,
         "/reports/sales_per_professional?start_date=" + dayQuery +
             "&end_date=2024-03-06%2000%3A00%3A00.000",
         {},
         200,
         fixture("sales_per_professional.json"),
         "3 first -",
         "[m]"},
        {"customers",
         [](ApiService& a, Observed& o) {
             // Non-ASCII text is percent-encoded byte by byte from its UTF-8 form, so ã becomes
             // %C3%A3. The # becomes %23, because otherwise it would start a fragment.
             a.customers("joão#1", observe<std::vector<Customer>>(o));
         },
         Get,
         "/private/v1/contacts/list?search=jo%C3%A3o%231",
         {},
         200,
         fixture("customers.json"),
         "3 first 31",
         "[m]"},
        {"customer",
         [](ApiService& a, Observed& o) { a.customer(31, observe<Json>(o)); },
         Get,
         "/private/v1/contacts/31",
         {},
         200,
         R"({"content":{"id":31,"short_name":"Ana"}})",
         R"({"id":31,"short_name":"Ana"})",
         "[m]"},
        {"createCustomer",
         [](ApiService& a, Observed& o) { a.createCustomer(customer, observe<bool>(o)); }, Post,
         "/private/v1/contacts",
         R"({"contributor_type":"CONTACT","short_name":"Ana Souza","full_name":"Ana Souza",)" +
             customerTail,
         201, "", "true", "[m]"},
        {"updateCustomer",
         [](ApiService& a, Observed& o) { a.updateCustomer(31, customer, observe<bool>(o)); }, Put,
         "/private/v1/contacts/31",
         R"({"id":31,"short_name":"Ana Souza","contributor_type":"CONTACT","full_name":"Ana Souza",)" +
             customerTail,
         200, "", "true", "[m]"},
        {"cities",
         [](ApiService& a, Observed& o) { a.cities(35, observe<std::vector<City>>(o)); },
         Get,
         "/private/v1/cities/list?state_id=35",
         {},
         200,
         fixture("cities.json"),
         "5 first 3509502",
         "[m]"},
        {"states",
         [](ApiService& a, Observed& o) { a.states(observe<std::vector<State>>(o)); },
         Get,
         "/private/v1/states/list?country_id=1",
         {},
         200,
         fixture("states.json"),
         "5 first 31",
         "[m]"},
        {"channels",
         [](ApiService& a, Observed& o) { a.channels(observe<std::vector<Channel>>(o)); },
         Get,
         "/private/v1/channels/list",
         {},
         200,
         fixture("channels.json"),
         "5 first 1",
         "[m]"},
        {"appointments",
         [](ApiService& a, Observed& o) { a.appointments(observe<AppointmentList>(o)); },
         Get,
         "/appointments",
         {},
         200,
         fixture("appointments.json"),
         "3 first 401",
         "[m]"},
        {"createAppointment",
         [start, end](ApiService& a, Observed& o) {
             // The body wraps the fields in an appointment object with status SCHEDULED, and this
             // POST succeeds with 200, not 201.
             a.createAppointment(4, "Nota", 31, 601, start, end, observe<bool>(o));
         },
         Post, "/appointments",
         R"({"appointment":{"professional_id":4,"note":"Nota","customer_id":31,"status":"SCHEDULED","service_id":601,"started_at":"2024-03-05T14:00:00.000","ended_at":"2024-03-05T15:00:00.000250"}})",
         200, "", "true", "[m]"},
        {"updateAppointment",
         [start, end](ApiService& a, Observed& o) {
             // The body has the same shape as creation, with the given status and the empty note
             // kept as an empty string; 402 goes only in the path.
             a.updateAppointment(402, 4, "", 31, "CONFIRMED", 601, start, end, observe<bool>(o));
         },
         Put, "/appointments/402",
         R"({"appointment":{"professional_id":4,"note":"","customer_id":31,"status":"CONFIRMED","service_id":601,"started_at":"2024-03-05T14:00:00.000","ended_at":"2024-03-05T15:00:00.000250"}})",
         200, "", "true", "[m]"},
        {"appointmentHistory",
         [](ApiService& a, Observed& o) {
             a.appointmentHistory(402, observe<std::vector<Appointment>>(o));
         },
         Get,
         "/appointments/402/history",
         {},
         200,
         fixture("appointment_history.json"),
         "2 first 402",
         "[m]"},
        {"materials",
         [](ApiService& a, Observed& o) { a.materials(observe<std::vector<Material>>(o)); },
         Get,
         "/materials",
         {},
         200,
         fixture("materials.json"),
         "4 first 1",
         "[m]"},
        {"createMaterial",
         [](ApiService& a, Observed& o) { a.createMaterial("Luva", 10, 2, observe<bool>(o)); },
         Post, "/materials",
         R"({"material":{"name":"Luva","initial_quantity":10,"minimum_quantity":2}})", 200, "",
         "true", "[m]"},
        {"adjustStock",
         [](ApiService& a, Observed& o) {
             // The id appears in both the path and the body, the negative quantity stays an
             // integer, and status DONE is added.
             a.adjustStock(502, "Perda", "Marta", -3, observe<bool>(o));
         },
         Post, "/private/v1/adjusts/502",
         R"({"id":502,"reason":"Perda","operator":"Marta","quantity":-3,"status":"DONE"})", 201, "",
         "true", "[m]"},
        {"changePassword",
         [](ApiService& a, Observed& o) { a.changePassword("old", "new", observe<bool>(o)); }, Post,
         "/private/v1/users/change_password", R"({"password":"old","new_password":"new"})", 201, "",
         "true", "single"},
        {"requestPasswordReset",
         [](ApiService& a, Observed& o) { a.requestPasswordReset("a@x.com", observe<bool>(o)); },
         Post, "/auth/v1/authentications/forgot_password", R"({"email":"a@x.com"})", 201, "",
         "true", "e"},
    };
}

// One error body carrying all three keys, so the value each operation reports shows which key it
// reads.
const std::string errorBody = R"({"messages":["m"],"message":"single","error":"e"})";

} // namespace

// Each row gets a fresh fixture and a queued answer before the call. The callback must not run
// inside the call, only when settle() delivers, and then exactly once. The request must match the
// row and carry exactly authHeader() as its headers.
TEST(Operations, SendTheirRequestAndReadTheirSuccessAnswer) {
    for (const OperationRow& row : operationRows()) {
        ApiFixture f;
        f.http.answer(row.success, row.successBody, jsonUtf8());
        Observed observed;
        row.call(f.api, observed);
        EXPECT_EQ(observed.calls, 0) << row.name << ": answered inside the call";
        f.settle();
        ASSERT_EQ(f.http.requests.size(), 1u) << row.name;
        const HttpRequest& request = f.http.last();
        EXPECT_EQ(request.method, row.method) << row.name;
        EXPECT_EQ(request.url, ApiFixture::baseUrl + row.target) << row.name;
        EXPECT_EQ(request.body, row.body) << row.name;
        EXPECT_EQ(request.headers, f.api.authHeader()) << row.name;
        EXPECT_EQ(observed.calls, 1) << row.name;
        // On a mismatch the error's description is printed, since a failed operation leaves value
        // empty.
        EXPECT_EQ(observed.value, row.result)
            << row.name << ": " << (observed.error ? observed.error->describe() : "");
    }
}

// A 422 answer carrying errorBody must resolve once, with an error whose errorLine matches the
// row.
TEST(Operations, FailWithTheValueOfTheirErrorKey) {
    for (const OperationRow& row : operationRows()) {
        ApiFixture f;
        f.http.answer(422, errorBody, jsonUtf8());
        Observed observed;
        row.call(f.api, observed);
        f.settle();
        EXPECT_EQ(observed.calls, 1) << row.name;
        ASSERT_TRUE(observed.error) << row.name;
        EXPECT_EQ(errorLine(*observed.error), row.errorValue) << row.name;
    }
}

// Swaps 200 and 201. For example, createSale expects 201 but gets 200 with its own valid body, and
// it must still fail because the status must be the exact one.
TEST(Operations, FailOnTheOtherSuccessCodeEvenWithAValidBody) {
    for (const OperationRow& row : operationRows()) {
        ApiFixture f;
        f.http.answer(row.success == 200 ? 201 : 200, row.successBody, jsonUtf8());
        Observed observed;
        row.call(f.api, observed);
        f.settle();
        EXPECT_TRUE(observed.error) << row.name;
    }
}

// With no answer at all, the client's failure text must pass through unchanged under the Network
// kind.
TEST(Operations, FailWithTheClientsTextWhenThereIsNoAnswer) {
    for (const OperationRow& row : operationRows()) {
        ApiFixture f;
        f.http.failNetwork("TLS handshake failed");
        Observed observed;
        row.call(f.api, observed);
        f.settle();
        ASSERT_TRUE(observed.error) << row.name;
        EXPECT_EQ(observed.error->kind, ApiError::Kind::Network) << row.name;
        EXPECT_EQ(observed.error->text, "TLS handshake failed") << row.name;
    }
}

// An HTML page under the success code must fail as Parse and must not be taken as a result.
TEST(Operations, ReadingOperationsFailOnABodyThatIsNotJson) {
    for (const OperationRow& row : operationRows()) {
        if (row.successBody.empty()) {
            continue; // the success body is not read
        }
        ApiFixture f;
        f.http.answer(row.success, "<html>gateway</html>", jsonUtf8());
        Observed observed;
        row.call(f.api, observed);
        f.settle();
        ASSERT_TRUE(observed.error) << row.name;
        EXPECT_EQ(observed.error->kind, ApiError::Kind::Parse) << row.name;
    }
}

// A Latin-1 byte inside a text reads in form D (no charset declared: ISO-8859-1) but is malformed
// UTF-8 in form U: whether the answer still reads tells which form the operation uses.
TEST(Operations, ReadTheirSuccessBodyInTheirOwnForm) {
    // Operations expected to read in form D; every other row with an object body must fail on the
    // Latin-1 byte.
    const std::set<std::string> formD = {
        "professionals", "createSale",           "reportIssuedCfe", "issueNfce", "currentRegister",
        "registers",     "salesPerProfessional", "appointments",    "materials"};
    for (const OperationRow& row : operationRows()) {
        // Only object bodies can take an extra first member, so empty and array bodies are
        // skipped.
        if (row.successBody.empty() || row.successBody.front() != '{') {
            continue;
        }
        ApiFixture f;
        // Splices "note":"caf\xE9" in as the first member and declares application/json without a
        // charset. For example, {"content":…} becomes {"note":"caf\xE9","content":…}.
        f.http.answer(row.success, "{\"note\":\"caf\xE9\"," + row.successBody.substr(1),
                      {{"Content-Type", "application/json"}});
        Observed observed;
        row.call(f.api, observed);
        f.settle();
        // A value means the body was read, which the formD rows require and all other rows forbid.
        EXPECT_EQ(observed.value.has_value(), formD.contains(row.name)) << row.name;
    }
}
