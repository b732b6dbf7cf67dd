/*
 * Checks three things in ApiService: its request headers, the environment label it stores, and how
 * it reads the professionals list. The fake client records every request, and settle() runs the
 * scheduler turns on which answers and saves arrive. Header order is fixed: index 2 is the company
 * id and index 3 the token. Both are read from the session on each call, so writing the session
 * between two calls is enough to change what the next request sends.
 */
#include "api_test_support.h"
#include "core/session/company_selection.h"
#include "core/session/session_keys.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using namespace pdv::core::testing;
namespace keys = pdv::core::session_keys;

TEST(AuthHeader, CarriesNullBeforeSigninAndIsRebuiltFromTheSessionOnEveryCall) {
    ApiFixture f;
    // Before signin the session holds no token and no company, so both headers carry the text null
    // rather than being left out.
    EXPECT_EQ(f.api.authHeader(), (HttpHeaders{{"Content-Type", "application/json"},
                                               {"X-Origin", "PDV_DESKTOP"},
                                               {"X-Company-Id", "null"},
                                               {"Authorization", "null"}}));
    f.session.write(keys::authToken, Json("tok-a"));
    f.session.write(keys::companies, Json::parse(R"([{"id": 12}, {"id": 14}])"));
    // setCompanyId finds 12 in the companies list written just before; the header itself only
    // needs the stored id.
    setCompanyId(f.session, 12);
    // The callback is ignored. Nothing is canned, so settle() delivers a network failure, and only
    // the recorded request is checked.
    f.api.professionals([](auto) {});
    f.settle();
    EXPECT_EQ(f.http.last().headers[2],
              (std::pair<std::string, std::string>{"X-Company-Id", "12"}));
    EXPECT_EQ(f.http.last().headers[3].second, "tok-a");

    // A company switch: the same service sends the new values on its next call.
    f.session.write(keys::authToken, Json("tok-b"));
    setCompanyId(f.session, 14);
    f.api.professionals([](auto) {});
    f.settle();
    EXPECT_EQ(f.http.last().headers[2].second, "14");
    EXPECT_EQ(f.http.last().headers[3].second, "tok-b");
}

TEST(AuthHeader, NeverCarriesALineBreak) {
    ApiFixture f;
    f.session.write(keys::authToken, Json("tok\r\nX-Evil: 1"));
    // Only the CR and LF are dropped: tok\r\nX-Evil: 1 becomes tokX-Evil: 1, so the header value
    // stays on a single line.
    EXPECT_EQ(f.api.authHeader()[3].second, "tokX-Evil: 1");
}

TEST(WriteEnvironment, StoresTheLabelOfTheBaseUrl) {
    ApiFixture f;
    // A second service on the same session, using the production base URL; its label is written
    // first and then overwritten by the fixture's test URL, whose unknown label carries the host.
    ApiService production(f.http, f.session, "https://api.kavrin.com.br");
    production.writeEnvironment();
    EXPECT_EQ(f.session.readText(keys::environment), "AMBIENTE DE PRODUÇÃO");
    f.api.writeEnvironment();
    EXPECT_EQ(f.session.readText(keys::environment), "AMBIENTE DESCONHECIDO (api.kavrin.test)");
    // Both label writes happen before any turn runs, so settling produces a single save.
    f.settle();
    EXPECT_EQ(f.session.savesDone(), 1);

    // The same label at the next start: nothing to save.
    f.api.writeEnvironment();
    // Writing the label that is already stored schedules no save at all.
    EXPECT_FALSE(f.session.savePending());
    f.settle();
    EXPECT_EQ(f.session.savesDone(), 1);
}

TEST(GetProfessionals, DecodesFormDAndConvertsTheContentList) {
    const struct {
        const char* name;
        std::string body;
        HttpHeaders headers;
        bool ok;
        const char* firstName;
    } cases[] = {
        {"latin1 without charset",
         "{\"content\":[{\"id\":1,\"name\":\"Jo\xE3o\"}]}",
         {},
         true,
         "João"},
        {"utf-8 declared", "{\"content\":[{\"id\":1,\"name\":\"João\"}]}", jsonUtf8(), true,
         "João"},
        {"content missing", "{}", jsonUtf8(), false, ""},
        {"content an object", "{\"content\":{\"id\":1}}", jsonUtf8(), false, ""},
        {"id out of range", "{\"content\":[{\"id\":1e400}]}", jsonUtf8(), false, ""},
        {"deep nesting", "{\"content\":" + std::string(100000, '[') + "}", jsonUtf8(), false, ""},
    };
    for (const auto& c : cases) {
        ApiFixture f;
        // Each case gets a fresh fixture, so canned answers never carry over. The latin1 case
        // sends no Content-Type, so form D reads its single high byte as ISO-8859-1. Missing
        // content, content that is not a list, an id past its range, and nesting too deep to parse
        // must each end in one Parse failure.
        f.http.answer(200, c.body, c.headers);
        Outcome<std::vector<Professional>> outcome;
        f.api.professionals(outcome.callback());
        f.settle();
        ASSERT_EQ(outcome.calls, 1) << c.name;
        EXPECT_EQ(outcome.succeeded(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(outcome.value().at(0).name, c.firstName) << c.name;
        } else {
            EXPECT_EQ(outcome.error().kind, ApiError::Kind::Parse) << c.name;
        }
    }
}
