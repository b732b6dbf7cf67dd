/*
 * Drives ApiService::signin and signout through ApiFixture's scripted HTTP double. Each answer or
 * answerJson queues one reply, and replies are consumed in request order. settle runs the pending
 * work, and Outcome records what the callback received. A good signin posts the credentials and
 * then fetches the professional list, using the token and company id it has just stored. It leaves
 * the eleven session keys of signinKeys filled. The failure cases check which prefix of those keys
 * stays written when a step fails: a status other than 201, a network error, a malformed body, or
 * a failed professional list.
 */
#include "api_test_support.h"
#include "core/session/session_keys.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using namespace pdv::core::testing;
namespace keys = pdv::core::session_keys;

namespace {

// A signin reply carrying every field the session takes; the failure cases copy it and damage one
// part at a time.
Json signinAnswer() {
    return Json::parse(R"({
      "content": {
        "user": {
          "id": 7, "name": "Marta Lima", "token": "tok-123", "avatar_url": null,
          "default_company": {"id": 12, "name": "Salão Centro", "pickup_category_id": 31,
                              "complement_category_id": 32, "default_account_id": 33,
                              "is_using_sat": true}
        },
        "companies": [{"id": 12, "name": "Salão Centro"}, {"id": 14, "name": "Salão Norte"}]
      }
    })");
}

Json professionalsAnswer() {
    return Json::parse(
        R"({"content": [{"id": 7, "name": "Marta Lima"}, {"id": 9, "name": "Rui"}]})");
}

// Listed in the order the tests expect signin to write them; the partial-write cases check a
// prefix of this array, so reordering it changes what they verify.
const char* signinKeys[] = {keys::authToken,        keys::company,      keys::companyId,
                            keys::companies,        keys::operatorId,   keys::operatorName,
                            keys::operatorPhoto,    keys::pickupID,     keys::complementID,
                            keys::defaultAccountId, keys::professionals};

} // namespace

TEST(Signin, PostsTheTypedTextsAndFillsTheSession) {
    ApiFixture f;
    // The first queued reply answers the signin post and the second answers the professional list.
    f.http.answerJson(201, signinAnswer());
    f.http.answerJson(200, professionalsAnswer());
    Outcome<bool> outcome;
    // An empty password is still sent, as an empty JSON string in the body.
    f.api.signin("marta@kavrin.test", "", outcome.callback());
    f.settle();

    ASSERT_TRUE(outcome.succeeded()) << outcome.error().describe();
    ASSERT_EQ(f.http.requests.size(), 2u);
    const HttpRequest& signin = f.http.requests[0];
    EXPECT_EQ(signin.method, HttpMethod::Post);
    EXPECT_EQ(signin.url, "https://api.kavrin.test/auth/v1/signin");
    EXPECT_EQ(signin.body, R"({"email":"marta@kavrin.test","password":""})");
    // Before signin the session holds no company or token, so both headers carry the literal text
    // "null".
    const HttpHeaders fresh = {{"Content-Type", "application/json"},
                               {"X-Origin", "PDV_DESKTOP"},
                               {"X-Company-Id", "null"},
                               {"Authorization", "null"}};
    EXPECT_EQ(signin.headers, fresh);

    // The professionals are fetched with the token and company just written.
    const HttpRequest& professionals = f.http.requests[1];
    EXPECT_EQ(professionals.method, HttpMethod::Get);
    EXPECT_EQ(professionals.url, "https://api.kavrin.test/private/v1/users/list");
    EXPECT_EQ(professionals.body, std::nullopt);
    // Headers are checked by position: index 2 is X-Company-Id and index 3 is Authorization,
    // following the order of the fresh list above.
    EXPECT_EQ(professionals.headers[2].second, "12");
    EXPECT_EQ(professionals.headers[3].second, "tok-123");

    EXPECT_EQ(f.session.readText(keys::authToken), "tok-123");
    EXPECT_EQ(f.session.readCompany()->name, "Salão Centro");
    EXPECT_EQ(f.session.readInt(keys::companyId), 12);
    EXPECT_EQ(f.session.readJson(keys::companies)->size(), 2u);
    EXPECT_EQ(f.session.readInt(keys::operatorId), 7);
    EXPECT_EQ(f.session.readText(keys::operatorName), "Marta Lima");
    // The null avatar_url is stored as a JSON null rather than left absent, so readJson returns a
    // non-null pointer to a null value.
    ASSERT_NE(f.session.readJson(keys::operatorPhoto), nullptr);
    EXPECT_TRUE(f.session.readJson(keys::operatorPhoto)->is_null());
    EXPECT_EQ(f.session.readInt(keys::pickupID), 31);
    EXPECT_EQ(f.session.readInt(keys::complementID), 32);
    EXPECT_EQ(f.session.readInt(keys::defaultAccountId), 33);
    EXPECT_EQ(f.session.readProfessionals()->at(1).name, "Rui");
}

// Only status 201 counts as success; even a 200 carrying a perfectly valid body fails as Generic.
TEST(Signin, FailsOnAnyStatusButCreatedWithoutWritingAnything) {
    const struct {
        const char* name;
        int status;
        std::string body;
        ApiError::Kind kind;
    } cases[] = {
        {"200 with a valid body", 200, signinAnswer().dump(), ApiError::Kind::Generic},
        {"401 with messages", 401, R"({"messages":["Email e/ou senha inválido"]})",
         ApiError::Kind::ServerValue},
        {"401 without messages", 401, R"({"error":"x"})", ApiError::Kind::Generic},
        {"502 not JSON", 502, "<html>Bad Gateway</html>", ApiError::Kind::Parse},
        {"201 not JSON", 201, "ok", ApiError::Kind::Parse},
    };
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answer(c.status, c.body);
        Outcome<bool> outcome;
        f.api.signin("a@b.c", "x", outcome.callback());
        f.settle();
        // The result exists but holds an error, and the calls count of 1 shows the callback fired
        // exactly once.
        ASSERT_TRUE(outcome.result && !outcome.result->has_value()) << c.name;
        EXPECT_EQ(outcome.calls, 1) << c.name;
        EXPECT_EQ(outcome.error().kind, c.kind) << c.name;
        // Failing at the first reply means the professional list is never requested.
        EXPECT_EQ(f.http.requests.size(), 1u) << c.name;
        for (const char* key : signinKeys) {
            EXPECT_EQ(f.session.read(key), nullptr) << c.name << " wrote " << key;
        }
    }
}

TEST(Signin, NetworkFailureCarriesTheClientsText) {
    ApiFixture f;
    f.http.failNetwork("Connection refused");
    Outcome<bool> outcome;
    f.api.signin("a@b.c", "x", outcome.callback());
    f.settle();
    EXPECT_EQ(outcome.error().kind, ApiError::Kind::Network);
    EXPECT_EQ(outcome.error().text, "Connection refused");
}

// Keys are written while the reply is read, so a failure after the token is stored leaves that one
// key behind.
TEST(Signin, AMalformedAnswerFailsAtTheStepThatNeedsItKeepingEarlierWrites) {
    Json noContent = signinAnswer();
    noContent.erase("content");
    Json noUser = signinAnswer();
    noUser["content"].erase("user");
    Json userNotObject = signinAnswer();
    userNotObject["content"]["user"] = "Marta";
    Json noCompany = signinAnswer();
    noCompany["content"]["user"].erase("default_company");
    Json badCompany = signinAnswer();
    // An id given as the text "12" instead of a number counts as a parse failure, like a missing
    // field.
    badCompany["content"]["user"]["default_company"]["id"] = "12";

    const struct {
        const char* name;
        Json answer;
        std::size_t keysWritten;
    } cases[] = {
        {"no content", noContent, 0},
        {"no user", noUser, 0},
        {"user not an object", userNotObject, 0},
        {"no default company", noCompany, 1},
        {"default company of wrong types", badCompany, 1},
    };
    for (const auto& c : cases) {
        ApiFixture f;
        f.http.answerJson(201, c.answer);
        Outcome<bool> outcome;
        f.api.signin("a@b.c", "x", outcome.callback());
        f.settle();
        ASSERT_TRUE(outcome.result && !outcome.result->has_value()) << c.name;
        EXPECT_EQ(outcome.error().kind, ApiError::Kind::Parse) << c.name;
        EXPECT_EQ(f.http.requests.size(), 1u) << c.name;
        // Example: for "no default company", keysWritten is 1, so only signinKeys[0] (authToken)
        // may be present and the other ten must be absent.
        for (std::size_t i = 0; i < std::size(signinKeys); ++i) {
            EXPECT_EQ(f.session.read(signinKeys[i]) != nullptr, i < c.keysWritten)
                << c.name << ": " << signinKeys[i];
        }
    }
}

// Absent fields do not fail signin; their keys are written holding JSON null.
TEST(Signin, MissingValuesAreWrittenAsNull) {
    ApiFixture f;
    Json answer = signinAnswer();
    answer["content"].erase("companies");
    answer["content"]["user"].erase("name");
    answer["content"]["user"]["default_company"].erase("pickup_category_id");
    f.http.answerJson(201, answer);
    f.http.answerJson(200, professionalsAnswer());
    Outcome<bool> outcome;
    f.api.signin("a@b.c", "x", outcome.callback());
    f.settle();
    ASSERT_TRUE(outcome.succeeded());
    for (const char* key : {keys::companies, keys::operatorName, keys::pickupID}) {
        ASSERT_NE(f.session.readJson(key), nullptr) << key;
        EXPECT_TRUE(f.session.readJson(key)->is_null()) << key;
    }
}

TEST(Signin, AFailedProfessionalListFailsSigninAndKeepsTheFirstTenKeys) {
    // A 500 with messages fails as ServerValue, and a 200 whose id is the text "7" fails as Parse.
    // In both cases the ten keys from the signin reply stay and professionals, the eleventh, is
    // never written.
    for (int status : {500, 200}) {
        ApiFixture f;
        f.http.answerJson(201, signinAnswer());
        if (status == 200) {
            f.http.answerJson(200, Json::parse(R"({"content": [{"id": "7"}]})"));
        } else {
            f.http.answerJson(500, Json::parse(R"({"messages": ["boom"]})"));
        }
        Outcome<bool> outcome;
        f.api.signin("a@b.c", "x", outcome.callback());
        f.settle();
        ASSERT_TRUE(outcome.result && !outcome.result->has_value()) << status;
        EXPECT_EQ(outcome.error().kind,
                  status == 200 ? ApiError::Kind::Parse : ApiError::Kind::ServerValue);
        for (std::size_t i = 0; i < std::size(signinKeys); ++i) {
            EXPECT_EQ(f.session.read(signinKeys[i]) != nullptr, i < 10) << signinKeys[i];
        }
    }
}

// holdAnswers keeps each request pending until releaseOne. The service is destroyed at the end of
// the block while its request is still unanswered, yet the callback must still receive success.
TEST(Signin, AnAnswerArrivingAfterTheServiceIsGoneStillResolves) {
    ApiFixture f;
    f.http.holdAnswers = true;
    Outcome<bool> outcome;
    {
        ApiService shortLived(f.http, f.session, ApiFixture::baseUrl);
        shortLived.signin("a@b.c", "x", outcome.callback());
        f.settle();
    }
    // The second reply can only be queued after the first is released, because the professional
    // request is issued while the signin reply is handled.
    f.http.answerJson(201, signinAnswer());
    f.http.releaseOne();
    f.http.answerJson(200, professionalsAnswer());
    f.http.releaseOne();
    EXPECT_TRUE(outcome.succeeded());
}

// Signout resolves true at once: no request is sent and the stored token is left in place.
TEST(Signout, ResolvesTrueWithoutRequestOrSessionChange) {
    ApiFixture f;
    f.session.write(keys::authToken, Json("tok"));
    Outcome<bool> outcome;
    f.api.signout(outcome.callback());
    f.settle();
    EXPECT_TRUE(outcome.succeeded() && outcome.value());
    EXPECT_TRUE(f.http.requests.empty());
    EXPECT_EQ(f.session.readText(keys::authToken), "tok");
}
