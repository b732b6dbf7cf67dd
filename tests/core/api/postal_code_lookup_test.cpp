/*
 * Tests the postal code lookup against a fake HTTP client. A lookup sends one GET to the base URL
 * plus /ws/<code>/json/ with no headers, and it resolves only when the client settles. A 200
 * answer holding a map is delivered as is, and an {"erro":true} answer is delivered as an empty
 * optional. Any other status, a non-JSON body or non-map JSON fails, each with its own text.
 */
#include "api_test_support.h"
#include "core/api/postal_code_lookup.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using namespace pdv::core::testing;

TEST(BuscarCep, AsksTheServiceWithoutBackendHeadersAndGivesTheMap) {
    FakeHttpClient http;
    PostalCodeLookup search(http, "https://cep.example");
    http.answer(200, R"({"cep":"01310-100","logradouro":"Avenida Paulista","uf":"SP"})");
    Outcome<std::optional<Json>> outcome;
    search.lookup("01310-100", outcome.callback());
    EXPECT_EQ(outcome.calls, 0);
    http.settle();
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ((*outcome.value())["logradouro"], "Avenida Paulista");
    EXPECT_EQ(http.last().method, HttpMethod::Get);
    EXPECT_EQ(http.last().url, "https://cep.example/ws/01310-100/json/");
    EXPECT_TRUE(http.last().headers.empty());
}

TEST(BuscarCep, AnUnknownCodeGivesNothingAndOtherAnswersFail) {
    const struct {
        const char* name;
        int status;
        const char* body;
        bool ok;
        const char* text;
    } cases[] = {
        {"unknown code", 200, R"({"erro":true})", true, ""},
        {"bad request", 400, "<html>", false, "Erro ao buscar CEP"},
        {"not JSON", 200, "<html>", false, "not JSON"},
        {"not a map", 200, "[1]", false, "expected a map"},
    };
    for (const auto& c : cases) {
        FakeHttpClient http;
        PostalCodeLookup search(http, "https://cep.example");
        http.answer(c.status, c.body);
        Outcome<std::optional<Json>> outcome;
        search.lookup("00000-000", outcome.callback());
        http.settle();
        ASSERT_EQ(outcome.succeeded(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_FALSE(outcome.value().has_value()) << c.name;
        } else {
            EXPECT_EQ(outcome.error().text, c.text) << c.name;
        }
    }
}

// Dots, slashes, spaces, question marks and hashes are percent-encoded, so no code can leave its
// segment or start a query or fragment. The URL is checked without settling because the request is
// recorded when lookup is called.
TEST(BuscarCep, TheCodeStaysOnePathSegment) {
    for (const auto& [code, url] : std::vector<std::pair<std::string, std::string>>{
             {"../../admin", "https://cep.example/ws/%2E%2E%2F%2E%2E%2Fadmin/json/"},
             {"..", "https://cep.example/ws/%2E%2E/json/"},
             {"1 2?x#y", "https://cep.example/ws/1%202%3Fx%23y/json/"}}) {
        FakeHttpClient http;
        PostalCodeLookup search(http, "https://cep.example");
        search.lookup(code, [](auto) {});
        EXPECT_EQ(http.last().url, url) << code;
    }
}
