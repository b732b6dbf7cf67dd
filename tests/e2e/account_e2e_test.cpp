// Sign-in, the unit's users and the unit switch through the real ApiService.
#include "backend_fixture.h"
#include "core/models/company.h"

namespace pdv::e2e {
namespace {

using core::HttpMethod;
using core::Json;

TEST_F(BackendTest, SignInFillsTheSession) {
    signIn("operador@kavrin.com.br");
    EXPECT_FALSE(session->readText("authToken").value_or("").empty());
    EXPECT_EQ(session->readInt("companyId"), 1);
    EXPECT_EQ(session->readInt("operatorId"), 1);
    EXPECT_EQ(session->readText("operatorName"), "Operador Kavrin");
    EXPECT_TRUE(session->readText("operatorPhoto").value_or("").starts_with(api->baseUrl()));
    ASSERT_NE(session->readJson("companies"), nullptr);
    EXPECT_EQ(session->readJson("companies")->size(), 2u) << "two units: the dialog appears";
    EXPECT_EQ(session->readInt("pickupID"), 11);
    EXPECT_EQ(session->readInt("complementID"), 12);
    auto company = session->readCompany();
    ASSERT_TRUE(company);
    EXPECT_EQ(company->nfeActivated, true);
    EXPECT_EQ(company->isUsingSat, false);
    auto professionals = session->readProfessionals();
    ASSERT_TRUE(professionals);
    EXPECT_GE(professionals->size(), 5u);
}

TEST_F(BackendTest, WrongPasswordAndFaultyUserListFailTheSignIn) {
    auto wrong = call<bool>(
        [&](auto done) { api->signin("caixa@kavrin.com.br", "errada", std::move(done)); });
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().kind, core::ApiError::Kind::ServerValue);
    EXPECT_EQ(wrong.error().status, 401);

    ASSERT_TRUE(sandbox->failNext("GET", "/private/v1/users/list", 500,
                                  R"({"messages":["indisponível"]})"));
    auto faulty = call<bool>(
        [&](auto done) { api->signin("caixa@kavrin.com.br", "kavrin123", std::move(done)); });
    ASSERT_FALSE(faulty);
    EXPECT_EQ(faulty.error().status, 500);
    EXPECT_FALSE(session->readText("authToken").value_or("").empty())
        << "the writes before the user list stay";
}

TEST_F(BackendTest, CompanySwitchIssuesATokenForTheNewUnit) {
    signIn("operador@kavrin.com.br");
    std::string oldToken = *session->readText("authToken");
    session->write("companyId", std::int64_t{2}); // the dialog writes the unit first
    Raw switched =
        raw(HttpMethod::Post, "/private/v1/users/change_company", Json{{"company_id", 2}});
    ASSERT_EQ(switched.status, 201) << switched.body.dump();
    std::string newToken = switched.body["content"].get<std::string>();
    EXPECT_NE(newToken, oldToken);
    session->write("authToken", newToken);

    auto users = call<std::vector<core::Professional>>(
        [&](auto done) { api->getProfessionals(std::move(done)); });
    ASSERT_TRUE(users) << users.error().describe();
    bool diego = std::ranges::any_of(*users, [](const auto& p) { return p.name == "Diego Rocha"; });
    EXPECT_TRUE(diego) << "the SAT unit's professionals";

    EXPECT_EQ(
        raw(HttpMethod::Post, "/private/v1/users/change_company", Json{{"company_id", 99}}).status,
        422);
    session->write("companyId", std::int64_t{99});
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/users/list").status, 401)
        << "a unit that is not the user's";
    session->write("authToken", std::string("forged"));
    session->write("companyId", std::int64_t{2});
    EXPECT_EQ(raw(HttpMethod::Get, "/private/v1/users/list").status, 401);
}

TEST_F(BackendTest, PasswordChangeAndRecovery) {
    signIn();
    Raw weak = raw(HttpMethod::Post, "/private/v1/users/change_password",
                   Json{{"password", "kavrin123"}, {"new_password", "curta"}});
    EXPECT_EQ(weak.status, 422);
    EXPECT_TRUE(weak.body["message"].is_string()) << "error under \"message\"";
    Raw wrong = raw(HttpMethod::Post, "/private/v1/users/change_password",
                    Json{{"password", "outra"}, {"new_password", "novaSenha2024"}});
    EXPECT_EQ(wrong.status, 422);
    Raw changed = raw(HttpMethod::Post, "/private/v1/users/change_password",
                      Json{{"password", "kavrin123"}, {"new_password", "novaSenha2024"}});
    EXPECT_EQ(changed.status, 201);

    Raw known = raw(HttpMethod::Post, "/auth/v1/authentications/forgot_password",
                    Json{{"email", "caixa@kavrin.com.br"}});
    EXPECT_EQ(known.status, 201);
    Raw unknown = raw(HttpMethod::Post, "/auth/v1/authentications/forgot_password",
                      Json{{"email", "ninguem@kavrin.com.br"}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.body["error"].is_string()) << "error under \"error\"";
}

} // namespace
} // namespace pdv::e2e
