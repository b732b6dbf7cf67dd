// The operations' own rules beyond their table row: session writes, special failure forms,
// barcodes, charsets.
#include "api_test_support.h"
#include "core/session/session_keys.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace pdv::core;
using namespace pdv::core::testing;
namespace keys = pdv::core::session_keys;

namespace {

const DateTime reportDay{.year = 2024, .month = 3, .day = 5};

void postOneSale(ApiService& api, Outcome<bool>& outcome) {
    // One fixed sale with a single service item and one payment, so the post-sale cases differ
    // only in their canned answer.
    api.createSale(31, 10, 10, 0, 77, 4,
                   {{.name = "Corte",
                     .quantity = 1,
                     .amount = 10,
                     .item_id = 601,
                     .item_type = "Service",
                     .subtotal = 10}},
                   {{.company_payment_method_id = 1, .amount = 10}}, outcome.callback());
}

} // namespace

TEST(PostSales, WritesTheNewSaleIdOnlyWhenTheAnswerConverts) {
    const struct {
        const char* name;
        int status;
        std::string body;
        bool ok;
    } cases[] = {
        {"created", 201, fixture("post_sale.json"), true},
        {"refused", 422, R"({"messages":["sem caixa"]})", false},
        {"id missing", 201, R"({"content":{"sale":{}}})", false},
        {"id a text", 201, R"({"content":{"sale":{"id":"1027"}}})", false},
        {"id too large", 201, R"({"content":{"sale":{"id":18446744073709551615}}})", false},
    };
    // idXML starts at 900, so a failure that writes nothing leaves it there. Only a created answer
    // whose content.sale.id is an integer that fits stores it, and 1027 comes from the fixture. A
    // refused status, a missing id, an id given as text, and one beyond the signed 64-bit range
    // all fail and keep 900.
    for (const auto& c : cases) {
        ApiFixture f;
        f.session.write(keys::idXML, Json(900));
        f.http.answer(c.status, c.body, jsonUtf8());
        Outcome<bool> outcome;
        postOneSale(f.api, outcome);
        f.settle();
        EXPECT_EQ(outcome.succeeded(), c.ok) << c.name;
        EXPECT_EQ(f.session.readInt(keys::idXML), c.ok ? 1027 : 900) << c.name;
    }
}

TEST(PostSales, AComboThatCannotBeReadIsRefusedBeforeSending) {
    ApiFixture f;
    Outcome<bool> outcome;
    // The combo's items list gives a quantity as text, so the sale is rejected with Invalid and no
    // request is sent.
    f.api.createSale(std::nullopt, 10, 10, 0, 77, 4,
                     {{.quantity = 1,
                       .item_id = 700,
                       .item_type = "Combo",
                       .items = Json::parse(R"([{"item":{"id":1},"qty":"muitos"}])")}},
                     {}, outcome.callback());
    // The refusal is posted to the scheduler rather than called inside createSale, so it reaches
    // the callback on a later turn, just as an answer would.
    EXPECT_EQ(outcome.calls, 0) << "a refusal arrives after the call returns";
    f.settle();
    EXPECT_EQ(outcome.error().kind, ApiError::Kind::Invalid);
    EXPECT_TRUE(f.http.requests.empty());
}

TEST(GetSales, WritesTheTotalAndReadsTheSalesInFormU) {
    ApiFixture f;
    // Declared as ISO-8859-1 but sent as UTF-8: the total is read in form D, the sales in form U.
    f.http.answer(200, fixture("sales_list.json"),
                  {{"Content-Type", "application/json; charset=ISO-8859-1"}});
    Outcome<std::vector<Sale>> outcome;
    f.api.sales(reportDay, std::nullopt, outcome.callback());
    f.settle();
    ASSERT_TRUE(outcome.succeeded()) << outcome.error().describe();
    // An absent salesman is sent as an empty salesman_id parameter.
    EXPECT_NE(f.http.last().url.find("&salesman_id=&source=PDV"), std::string::npos);
    EXPECT_EQ(f.session.readInt(keys::totalSales), 3);
    bool sawCounterSale = false;
    for (const Sale& sale : outcome.value()) {
        sawCounterSale |= sale.customerName == "VENDA BALCÃO";
    }
    EXPECT_TRUE(sawCounterSale);
}

TEST(GetSales, LeavesTheTotalUntouchedWhenTheAnswerDoesNotConvert) {
    const char* bodies[] = {R"({"content":{"total":5,"sales":[{"id":"x"}]}})",
                            R"({"content":{"total":"5","sales":[]}})",
                            R"({"content":{"sales":[]}})"};
    // The total is written only once the whole answer converts. A sale with a text id, a total
    // given as text, or a missing total each fail with Parse and leave the stored 1.
    for (const char* body : bodies) {
        ApiFixture f;
        f.session.write(keys::totalSales, Json(1));
        f.http.answer(200, body, jsonUtf8());
        Outcome<std::vector<Sale>> outcome;
        f.api.sales(reportDay, 4, outcome.callback());
        f.settle();
        EXPECT_EQ(outcome.error().kind, ApiError::Kind::Parse) << body;
        EXPECT_EQ(f.session.readInt(keys::totalSales), 1) << body;
    }
}

TEST(CheckCashier, NoOpenRegisterIsANormalAnswerAndOtherStatusesFailWithAFixedText) {
    const struct {
        const char* name;
        int status;
        std::string body;
        std::optional<std::int64_t> id; // nullopt: fails
        const char* text;
    } cases[] = {
        {"404, body not read", 404, "<html>not found</html>", -1, ""},
        {"200 with null content", 200, fixture("check_cashier_none.json"), -1, ""},
        {"200 with a register", 200, fixture("check_cashier.json"), 77, ""},
        {"500 with messages", 500, R"({"messages":["x"]})", std::nullopt,
         "Failed to load check cashiers"},
        {"200 not JSON", 200, "oops", std::nullopt, "not JSON"},
        {"200 content a list", 200, R"({"content":[1]})", std::nullopt, ""},
    };
    // A 404 is not read and succeeds with one entry of id -1, and a 200 with null content succeeds
    // the same way. A 500 fails with the fixed text whatever its body says. A 200 that is not JSON
    // fails with not JSON, and content given as a list fails.
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answer(c.status, c.body);
        Outcome<std::vector<CheckCashier>> outcome;
        f.api.currentRegister(outcome.callback());
        f.settle();
        ASSERT_EQ(outcome.succeeded(), c.id.has_value()) << c.name;
        if (c.id) {
            ASSERT_EQ(outcome.value().size(), 1u) << c.name;
            EXPECT_EQ(outcome.value()[0].id, c.id) << c.name;
        } else if (*c.text) {
            EXPECT_EQ(outcome.error().text, c.text) << c.name;
        }
    }
}

TEST(ResultPaths, AListUnderAnotherKeyOrOfAnotherShapeFailsTheConversion) {
    ApiFixture f;
    // Each operation reads its list at one path: registers fail when the list sits under cashiers,
    // the history when appointments is at the top level, and barcode products when content is
    // null.
    f.http.answer(200, R"({"content":{"cashiers":[]}})", jsonUtf8());
    Outcome<std::vector<Cashier>> cashiers;
    f.api.registers(cashiers.callback());
    f.settle();
    EXPECT_EQ(cashiers.error().kind, ApiError::Kind::Parse);

    f.http.answer(200, R"({"appointments":[]})", jsonUtf8());
    Outcome<std::vector<Appointment>> history;
    f.api.appointmentHistory(402, history.callback());
    f.settle();
    EXPECT_EQ(history.error().kind, ApiError::Kind::Parse);

    f.http.answer(200, R"({"content":null})", jsonUtf8());
    Outcome<std::vector<Product>> product;
    f.api.productsByBarcode(std::int64_t{7891234567895}, product.callback());
    f.settle();
    EXPECT_EQ(product.error().kind, ApiError::Kind::Parse);
}

TEST(GetProductBarCode, SendsOnlyWholeNumbersThatFit64Bits) {
    const struct {
        const char* text;
        const char* query; // nullptr: refused before sending
    } cases[] = {
        {"7891234567895", "barcode=7891234567895"},
        {"17891234567895", "barcode=17891234567895"},
        {"0000012", "barcode=12"},
        {"9223372036854775807", "barcode=9223372036854775807"},
        {"9223372036854775808", nullptr},
        {"", nullptr},
        {"12a", nullptr},
        {"-5", nullptr},
        {"+5", nullptr},
        {" 789", nullptr},
        {"7.5", nullptr},
        {"1&x=2", nullptr},
    };
    // The text overload sends only plain decimal digits whose value fits a signed 64-bit integer,
    // with leading zeros dropped from the query (0000012 is sent as 12). An empty text, signs,
    // spaces, decimal points, trailing characters, and 9223372036854775808, one past the maximum,
    // are refused with Invalid before any request.
    for (const auto& c : cases) {
        ApiFixture f;
        Outcome<std::vector<Product>> outcome;
        f.api.productsByBarcode(std::string_view(c.text), outcome.callback());
        f.settle();
        if (c.query) {
            ASSERT_EQ(f.http.requests.size(), 1u) << c.text;
            EXPECT_TRUE(f.http.last().url.ends_with(c.query)) << f.http.last().url;
        } else {
            EXPECT_TRUE(f.http.requests.empty()) << c.text;
            EXPECT_EQ(outcome.error().kind, ApiError::Kind::Invalid) << c.text;
        }
    }
    ApiFixture f;
    Outcome<std::vector<Product>> negative;
    // The integer overload refuses a negative barcode the same way, and also on a later turn.
    f.api.productsByBarcode(std::int64_t{-1}, negative.callback());
    EXPECT_EQ(negative.calls, 0) << "a refusal arrives after the call returns";
    f.settle();
    EXPECT_EQ(negative.error().kind, ApiError::Kind::Invalid);
    EXPECT_TRUE(f.http.requests.empty());
}

TEST(CancelSale, AnyOtherStatusIsTheBareFalseWithoutReadingTheBody) {
    // Every status tried here, 201 and 204 included, ends as Refused carrying the JSON false, and
    // the HTML body is never parsed.
    for (int status : {201, 204, 404, 500}) {
        ApiFixture f;
        f.http.answer(status, "<html>not json</html>");
        Outcome<bool> outcome;
        f.api.cancelSale(Sale{.id = 5}, "x", outcome.callback());
        f.settle();
        EXPECT_EQ(outcome.error().kind, ApiError::Kind::Refused) << status;
        EXPECT_EQ(outcome.error().value, Json(false)) << status;
    }
    ApiFixture f;
    Outcome<bool> noId;
    // A sale with no id is refused before sending, on a later turn.
    f.api.cancelSale(Sale{}, "x", noId.callback());
    EXPECT_EQ(noId.calls, 0) << "a refusal arrives after the call returns";
    f.settle();
    EXPECT_EQ(noId.error().kind, ApiError::Kind::Invalid);
    EXPECT_TRUE(f.http.requests.empty());
}

TEST(SaleShow, WrapsTheMessagesValueInAnException) {
    const struct {
        std::string body;
        ApiError::Kind kind;
        const char* text;
    } cases[] = {
        {R"({"messages":"Venda não encontrada"})", ApiError::Kind::Exception,
         "Exception: Venda não encontrada"},
        {R"({"messages":["a","b"]})", ApiError::Kind::Exception, "Exception: [a, b]"},
        {R"({"error":"x"})", ApiError::Kind::Exception, "Exception: null"},
        {"Not Found", ApiError::Kind::Parse, "not JSON"},
    };
    // A 404 from the details call wraps the messages value as text after "Exception: ". A string
    // is shown as it is, a list in brackets, and a missing key as null. A body that is not JSON is
    // a Parse failure instead.
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answer(404, c.body, jsonUtf8());
        Outcome<Sale> outcome;
        f.api.saleDetails(9, outcome.callback());
        f.settle();
        EXPECT_EQ(outcome.error().kind, c.kind) << c.body;
        EXPECT_EQ(outcome.error().text, c.text) << c.body;
    }
}

TEST(ForgetPassword, FailsWithTheErrorValueOrAFixedText) {
    const struct {
        std::string body;
        ApiError::Kind kind;
        Json value;
        const char* text;
    } cases[] = {
        {R"({"error":"Email não encontrado"})", ApiError::Kind::ServerValue, "Email não encontrado",
         ""},
        {R"({"error":null})", ApiError::Kind::Generic, nullptr, ""},
        {"{}", ApiError::Kind::Exception, nullptr, "Unknown error occurred."},
        {R"({"messages":["x"]})", ApiError::Kind::Exception, nullptr, "Unknown error occurred."},
        {"<html/>", ApiError::Kind::Parse, nullptr, "not JSON"},
    };
    // The reset failure follows the error key. A text error becomes a ServerValue carrying that
    // text, a null error becomes Generic, and a missing key gives the fixed text Unknown error
    // occurred., even when messages are present.
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answer(404, c.body, jsonUtf8());
        Outcome<bool> outcome;
        f.api.requestPasswordReset("a@x.com", outcome.callback());
        f.settle();
        EXPECT_EQ(outcome.error().kind, c.kind) << c.body;
        EXPECT_EQ(outcome.error().value, c.value) << c.body;
        EXPECT_EQ(outcome.error().text, c.text) << c.body;
    }
}

TEST(PostChangeCompany, StoresTheNewTokenThenTheCompany) {
    ApiFixture f;
    f.session.write(keys::authToken, Json("old"));
    f.session.write(keys::companyId, Json(1));
    f.session.write(keys::companies,
                    Json::parse(R"([{"id":1,"name":"Centro"},{"id":2,"name":"Shopping"}])"));
    f.http.answer(201, R"({"content":"tok-2"})");
    Outcome<bool> outcome;
    // The request body carries only the company id. On a 201 the returned token is stored, and the
    // company selection then stores id 2 and its list entry, Shopping.
    f.api.switchCompany(2, outcome.callback());
    f.settle();
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(f.http.last().body, R"({"company_id":2})");
    EXPECT_EQ(f.session.readText(keys::authToken), "tok-2");
    EXPECT_EQ(f.session.readInt(keys::companyId), 2);
    EXPECT_EQ(f.session.readCompany()->name, "Shopping");

    // The next request carries them.
    f.api.paymentMethods([](auto) {});
    f.settle();
    EXPECT_EQ(f.http.last().headers[2].second, "2");
    EXPECT_EQ(f.http.last().headers[3].second, "tok-2");
}

TEST(PostChangeCompany, WritesNothingOnFailureAndFailsForACompanyOutsideTheList) {
    const struct {
        const char* name;
        int status;
        const char* body;
        std::int64_t company;
        const char* token;
        std::int64_t companyId;
        bool companyKept;
    } cases[] = {
        {"refused", 403, R"({"messages":["x"]})", 2, "old", 1, true},
        {"token not a text", 201, R"({"content":{"token":"t"}})", 2, "old", 1, true},
        {"company outside the list", 201, R"({"content":"tok-9"})", 9, "tok-9", 9, false},
    };
    // A refusal, or a token that is not text, writes nothing, so the old token, id 1 and the
    // stored company remain. A company outside the list still stores the new token and id 9 but
    // clears the company, and the call fails.
    for (const auto& c : cases) {
        ApiFixture f;
        f.session.write(keys::authToken, Json("old"));
        f.session.write(keys::companyId, Json(1));
        f.session.write(keys::company, Company{.id = 1, .name = "Centro"});
        f.session.write(keys::companies, Json::parse(R"([{"id":1},{"id":2}])"));
        f.http.answer(c.status, c.body);
        Outcome<bool> outcome;
        f.api.switchCompany(c.company, outcome.callback());
        f.settle();
        EXPECT_FALSE(outcome.succeeded()) << c.name;
        EXPECT_EQ(f.session.readText(keys::authToken), c.token) << c.name;
        EXPECT_EQ(f.session.readInt(keys::companyId), c.companyId) << c.name;
        EXPECT_EQ(f.session.readCompany().has_value(), c.companyKept) << c.name;
    }
}
