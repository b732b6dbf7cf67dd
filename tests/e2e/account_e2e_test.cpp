// Sign-in, the unit switch, password change and recovery through the real ApiService; the
// headers that went out are read from the recorded requests.
#include "backend_fixture.h"
#include "core/models/company.h"
#include "core/session/session_keys.h"

namespace pdv::e2e {
namespace {

namespace keys = core::session_keys;
using app::test_support::headerValue;
using core::ApiError;

// signInWith returns the sign-in result rather than asserting on it, so a refused sign-in can be
// checked. The fixture's signIn would fail the test instead.
class AccountTest : public BackendTest {
protected:
    core::ApiResult<bool> signInWith(const std::string& email, const std::string& password) {
        return call<bool>([&](auto done) { api->signin(email, password, std::move(done)); });
    }
};

// Before sign-in there is no token or company, and the request then carries the literal text
// "null" in Authorization and X-Company-Id rather than leaving them out.
TEST_F(AccountTest, SignInFillsTheSession) {
    signIn("operador@kavrin.com.br");
    const auto signin = http.matching("/auth/v1/signin");
    ASSERT_EQ(signin.size(), 1u);
    EXPECT_EQ(headerValue(signin[0], "Authorization"), "null") << "no token before sign-in";
    EXPECT_EQ(headerValue(signin[0], "X-Company-Id"), "null");

    // value_or("") turns a missing token into an empty string, so the check below fails cleanly
    // instead of reading an empty optional.
    const std::string token = session->readText(keys::authToken).value_or("");
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(session->readInt(keys::companyId), 1);
    EXPECT_EQ(session->readInt(keys::operatorId), 1);
    EXPECT_EQ(session->readText(keys::operatorName), "Operador Kavrin");
    // The operator photo is stored as an absolute URL that starts with the service's base URL.
    EXPECT_TRUE(session->readText(keys::operatorPhoto).value_or("").starts_with(api->baseUrl()));
    ASSERT_NE(session->readJson(keys::companies), nullptr);
    // This account has two units in the demo data, which is what makes the unit dialog appear
    // after sign-in.
    EXPECT_EQ(session->readJson(keys::companies)->size(), 2u) << "two units: the dialog appears";
    EXPECT_EQ(session->readInt(keys::pickupID), 11);
    EXPECT_EQ(session->readInt(keys::complementID), 12);
    auto company = session->readCompany();
    ASSERT_TRUE(company);
    EXPECT_EQ(company->id, 1);
    EXPECT_EQ(company->nfeActivated, true);
    EXPECT_EQ(company->isUsingSat, false);
    auto professionals = session->readProfessionals();
    ASSERT_TRUE(professionals);
    EXPECT_GE(professionals->size(), 5u);

    // Sign-in goes on to ask for the professionals after the token arrives. Exactly one such
    // request must go out, and it must already carry the new token, unit 1 and the desktop origin
    // header.
    const auto users = http.matching("/private/v1/users/list");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(headerValue(users[0], "Authorization"), token)
        << "the professionals are asked for with the new token";
    EXPECT_EQ(headerValue(users[0], "X-Company-Id"), "1");
    EXPECT_EQ(headerValue(users[0], "X-Origin"), "PDV_DESKTOP");
}

// A wrong password, empty credentials and an unknown e-mail each give a ServerValue error with
// status 401. None of them writes a token or a company id.
TEST_F(AccountTest, WrongPasswordLeavesTheSessionEmpty) {
    for (const auto& [email, password] :
         {std::pair{"caixa@kavrin.com.br", "errada"}, std::pair{"", ""},
          std::pair{"ninguem@kavrin.com.br", "kavrin123"}}) {
        auto refused = signInWith(email, password);
        ASSERT_FALSE(refused) << email;
        EXPECT_EQ(refused.error().kind, ApiError::Kind::ServerValue) << email;
        EXPECT_EQ(refused.error().status, 401) << email;
    }
    // read gives nullptr for a key that was never written, which is how absence is checked here.
    EXPECT_EQ(session->read(keys::authToken), nullptr);
    EXPECT_EQ(session->read(keys::companyId), nullptr);
}

// A switch replaces both the token and the company id, and it stores the new unit's company
// record. That record is a device unit here, using the emulated SAT model.
TEST_F(AccountTest, CompanySwitchChangesTokenCompanyAndTheNextHeaders) {
    signIn("operador@kavrin.com.br");
    const std::string oldToken = *session->readText(keys::authToken);

    // value fails the test if the switch is refused, so what follows always runs against unit 2.
    EXPECT_TRUE(value<bool>([&](auto done) { api->switchCompany(2, std::move(done)); }));
    const std::string newToken = session->readText(keys::authToken).value_or("");
    EXPECT_FALSE(newToken.empty());
    EXPECT_NE(newToken, oldToken);
    EXPECT_EQ(session->readInt(keys::companyId), 2);
    auto company = session->readCompany();
    ASSERT_TRUE(company);
    EXPECT_EQ(company->name, "Kavrin Barbearia Centro");
    EXPECT_EQ(company->isUsingSat, true);
    EXPECT_EQ(company->satModel, "EMULADOR");

    auto users = value<std::vector<core::Professional>>(
        [&](auto done) { api->professionals(std::move(done)); });
    EXPECT_TRUE(std::ranges::any_of(users, [](const auto& p) { return p.name == "Diego Rocha"; }))
        << "the SAT unit's professionals";
    EXPECT_TRUE(std::ranges::any_of(users, [](const auto& p) { return p.name == "Fábio Nunes"; }))
        << "accents read in the answer's declared charset";
    // The professionals call was the last request sent. Its headers therefore show what every call
    // made after the switch carries.
    const core::HttpRequest& next = http.requests.back();
    EXPECT_EQ(headerValue(next, "Authorization"), newToken);
    EXPECT_EQ(headerValue(next, "X-Company-Id"), "2");

    // Unit 99 does not belong to this user. The server answers 422, and the session keeps the
    // token and company id written by the earlier switch.
    auto foreign = call<bool>([&](auto done) { api->switchCompany(99, std::move(done)); });
    ASSERT_FALSE(foreign) << "a unit that is not the user's";
    EXPECT_EQ(foreign.error().kind, ApiError::Kind::ServerValue);
    EXPECT_EQ(foreign.error().status, 422);
    EXPECT_EQ(session->readText(keys::authToken), newToken) << "a refused switch writes nothing";
    EXPECT_EQ(session->readInt(keys::companyId), 2);

    // Writing a made-up token into the session is enough for the next request to carry it, because
    // headers are read from the session on each call. The server then answers 401.
    session->write(keys::authToken, std::string("forged"));
    auto forged = call<std::vector<core::Professional>>(
        [&](auto done) { api->professionals(std::move(done)); });
    ASSERT_FALSE(forged);
    EXPECT_EQ(forged.error().status, 401);
}

// The default demo account has one unit. Switching it to unit 2 is refused with 422, and the
// company id stays 1.
TEST_F(AccountTest, ASingleUnitUserCannotSwitch) {
    signIn();
    auto refused = call<bool>([&](auto done) { api->switchCompany(2, std::move(done)); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().status, 422);
    EXPECT_EQ(session->readInt(keys::companyId), 1);
}

TEST_F(AccountTest, PasswordChangeAndRecovery) {
    signIn();
    struct Case {
        const char* current;
        const char* next;
    };
    // A new password that is too short, and a wrong current password, are both refused. Each error
    // value is a JSON string taken from the answer's "message" key.
    for (const Case& c : {Case{"kavrin123", "curta"}, Case{"outra", "novaSenha2024"}}) {
        auto refused =
            call<bool>([&](auto done) { api->changePassword(c.current, c.next, std::move(done)); });
        ASSERT_FALSE(refused) << c.next;
        EXPECT_EQ(refused.error().kind, ApiError::Kind::ServerValue) << c.next;
        EXPECT_TRUE(refused.error().value.is_string()) << "the error sits under \"message\"";
    }
    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->changePassword("kavrin123", "novaSenha2024", std::move(done)); }));
    // Once the change succeeds, the old password no longer signs in and the new one does. This
    // rechecks the change through the server rather than through the session.
    EXPECT_FALSE(signInWith("caixa@kavrin.com.br", "kavrin123"));
    EXPECT_TRUE(signInWith("caixa@kavrin.com.br", "novaSenha2024"));

    EXPECT_TRUE(value<bool>(
        [&](auto done) { api->requestPasswordReset("caixa@kavrin.com.br", std::move(done)); }));
    // An unknown e-mail gets 404. Its message comes from the "error" key, not from "message" as in
    // the password change.
    auto unknown = call<bool>(
        [&](auto done) { api->requestPasswordReset("ninguem@kavrin.com.br", std::move(done)); });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().kind, ApiError::Kind::ServerValue);
    EXPECT_EQ(unknown.error().status, 404);
    EXPECT_TRUE(unknown.error().value.is_string()) << "the error sits under \"error\"";
}

} // namespace
} // namespace pdv::e2e
