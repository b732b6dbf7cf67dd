// The sale attempt's key on the wire: the post carries it as "Idempotency-Key", the lookup asks
// for the sale stored under it and trusts only an answer about that key, and a network failure
// keeps whether the request may have reached the backend.
#include "api_test_support.h"
#include "core/session/session_keys.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using namespace pdv::core::testing;

namespace {

// A well-formed key that every test here expects to pass the key checks.
constexpr const char* kKey = "4b3f1c2a-9d8e-4f7a-8b6c-5d4e3f2a1b0c";

// Posts a ten-unit service sale through the overload that takes the key; the key is moved into the
// call.
void postWithKey(ApiService& api, std::string key, Outcome<bool>& outcome) {
    api.createSale({.total = 10, .subtotal = 10, .cashier_id = 77, .salesman_id = 4},
                   {{.name = "Corte",
                     .quantity = 1,
                     .amount = 10,
                     .item_id = 601,
                     .item_type = "Service",
                     .subtotal = 10}},
                   {{.company_payment_method_id = 1, .amount = 10}}, std::move(key),
                   outcome.callback());
}

// Returns the value of the first header with exactly this name, or nothing, so an absent header is
// told apart from an empty one.
std::optional<std::string> header(const HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name)
            return value;
    return std::nullopt;
}

} // namespace

TEST(SaleAttemptApi, ThePostCarriesTheKeyAfterTheUsualHeaders) {
    ApiFixture f;
    f.http.answer(201, fixture("post_sale.json"), jsonUtf8());
    Outcome<bool> outcome;
    postWithKey(f.api, kKey, outcome);
    f.settle();
    ASSERT_TRUE(outcome.succeeded());
    const HttpRequest& sent = f.http.last();
    EXPECT_EQ(sent.url, std::string(ApiFixture::baseUrl) + "/private/v1/pos");
    // Four usual headers with Authorization fourth, plus one for the key, make five.
    ASSERT_EQ(sent.headers.size(), 5u);
    EXPECT_EQ(sent.headers[3].first, "Authorization");
    EXPECT_EQ(header(sent, "Idempotency-Key"), kKey);

    // The post without a key (the older operation) sends no such header.
    f.http.answer(201, fixture("post_sale.json"), jsonUtf8());
    // The same fixture and outcome are reused, and the older overload is called with empty item
    // and payment lists.
    f.api.createSale(std::nullopt, 10, 10, 0, 77, 4, {}, {}, outcome.callback());
    f.settle();
    EXPECT_FALSE(header(f.http.last(), "Idempotency-Key"));
}

// Each key breaks one rule: a space, a line break that would start another header, 65 characters,
// or non-ASCII letters. Both the post and the lookup must resolve with Invalid without sending
// anything.
TEST(SaleAttemptApi, AKeyThatCannotTravelIsRefusedBeforeSending) {
    for (const std::string& key : {std::string("a b"), std::string("x\r\nX-Other: 1"),
                                   std::string(65, 'a'), std::string("ação")}) {
        ApiFixture f;
        Outcome<bool> posted;
        postWithKey(f.api, key, posted);
        Outcome<std::optional<Sale>> looked;
        f.api.saleAttempt(key, looked.callback());
        f.settle();
        EXPECT_TRUE(f.http.requests.empty()) << key;
        ASSERT_TRUE(posted.result && looked.result) << key;
        EXPECT_EQ(posted.error().kind, ApiError::Kind::Invalid) << key;
        EXPECT_EQ(looked.error().kind, ApiError::Kind::Invalid) << key;
    }
}

// A matching key succeeds, with the sale found or, for null, not found. A different or missing
// key, a sale whose id is not a number, or a 404 must fail. The key goes in the path after
// /pos/attempts/.
TEST(SaleAttemptApi, TheLookupTrustsOnlyAnAnswerAboutItsKey) {
    const Json stored = Json::parse(fixture("sale.json"))["content"];
    const struct {
        const char* name;
        int status;
        Json body;
        bool ok;
        bool found;
    } cases[] = {
        {"stored", 200, {{"content", {{"idempotency_key", kKey}, {"sale", stored}}}}, true, true},
        {"none", 200, {{"content", {{"idempotency_key", kKey}, {"sale", nullptr}}}}, true, false},
        {"another key",
         200,
         {{"content", {{"idempotency_key", "another"}, {"sale", nullptr}}}},
         false,
         false},
        {"no key named", 200, {{"content", {{"sale", nullptr}}}}, false, false},
        {"a sale that does not convert",
         200,
         {{"content", {{"idempotency_key", kKey}, {"sale", {{"id", "x"}}}}}},
         false,
         false},
        {"not offered (an older backend)", 404, {{"messages", {"Não encontrado"}}}, false, false},
    };
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answerJson(c.status, c.body, jsonUtf8());
        Outcome<std::optional<Sale>> outcome;
        f.api.saleAttempt(kKey, outcome.callback());
        f.settle();
        EXPECT_EQ(f.http.last().url,
                  std::string(ApiFixture::baseUrl) + "/private/v1/pos/attempts/" + kKey)
            << c.name;
        // Exactly one delivery per lookup, whatever the case.
        ASSERT_EQ(outcome.calls, 1) << c.name;
        EXPECT_EQ(outcome.succeeded(), c.ok) << c.name;
        if (outcome.succeeded()) {
            EXPECT_EQ(outcome.value().has_value(), c.found) << c.name;
        }
    }
}

TEST(SaleAttemptApi, ANetworkFailureSaysWhetherTheRequestMayHaveArrived) {
    for (const Delivery delivery : {Delivery::NotSent, Delivery::Unknown}) {
        ApiFixture f;
        // The network failure is queued directly with its delivery, and the error must carry that
        // same delivery value.
        f.http.canned.push_back(std::unexpected(NetworkFailure{"gone", delivery}));
        Outcome<bool> outcome;
        postWithKey(f.api, kKey, outcome);
        f.settle();
        ASSERT_TRUE(outcome.result && !outcome.succeeded());
        EXPECT_EQ(outcome.error().kind, ApiError::Kind::Network);
        EXPECT_EQ(outcome.error().delivery, delivery);
    }
}
