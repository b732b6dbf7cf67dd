/*
 * Covers two pure decisions. endsSession takes a request and its response, and it must say yes
 * only to a 401 on a request signed with a real token outside the sign-in and password-recovery
 * paths. renewalStep takes the previous and newly signed operator and unit plus the operator's
 * companies, and it picks how the shell is kept or rebuilt.
 */
#include "core/api/session_end.h"
#include "core/session/session_renewal.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// A GET carrying the usual headers, with the token as the Authorization value. The cases use
// "null" and "" for not yet signed in.
HttpRequest signedRequest(std::string path, std::string token) {
    return {.method = HttpMethod::Get,
            .url = "https://api.kavrin.test" + path,
            .headers = {{"Content-Type", "application/json"},
                        {"X-Origin", "PDV_DESKTOP"},
                        {"X-Company-Id", "1"},
                        {"Authorization", std::move(token)}}};
}

// Only a 401 ends the session, and only on a request with a real token outside the sign-in and
// password paths; a 403 does not.
TEST(SessionEnd, OnlyA401ToASignedCallEndsTheSession) {
    const struct {
        const char* name;
        HttpRequest request;
        int status;
        bool ends;
    } cases[] = {
        {"a signed call refused", signedRequest("/private/v1/items/list", "tok"), 401, true},
        {"a signed call answered", signedRequest("/private/v1/items/list", "tok"), 200, false},
        {"a signed call forbidden", signedRequest("/private/v1/items/list", "tok"), 403, false},
        {"before any sign-in", signedRequest("/private/v1/items/list", "null"), 401, false},
        {"no token at all", signedRequest("/private/v1/items/list", ""), 401, false},
        {"a wrong password at sign-in", signedRequest("/auth/v1/signin", "old"), 401, false},
        {"password recovery", signedRequest("/auth/v1/forget_password", "old"), 401, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endsSession(c.request, HttpResponse{.status = c.status}), c.ends) << c.name;
}

// Same operator and unit keeps the shell. The same operator whose previous unit is still among
// their companies switches back first. A unit no longer theirs, a new operator with one company,
// or no prior operator gives a fresh shell. Several companies under a new operator give a choice.
TEST(SessionRenewal, TheSameOperatorAndUnitKeepTheShell) {
    const std::vector<Company> two = {Company{.id = 1}, Company{.id = 2}};
    const std::vector<Company> one = {Company{.id = 1}};
    const struct {
        const char* name;
        std::optional<std::int64_t> previousOperator, previousUnit, signedOperator, signedUnit;
        std::vector<Company> companies;
        RenewalStep step;
    } cases[] = {
        {"same operator, same unit", 1, 1, 1, 1, one, RenewalStep::KeepShell},
        {"same operator, was in another of their units", 1, 2, 1, 1, two,
         RenewalStep::SwitchBackFirst},
        {"same operator, the unit no longer theirs", 1, 2, 1, 1, one, RenewalStep::FreshShell},
        {"another operator with one unit", 1, 1, 2, 1, one, RenewalStep::FreshShell},
        {"another operator with several units", 2, 1, 1, 1, two, RenewalStep::ChooseUnit},
        {"nobody known before", std::nullopt, std::nullopt, 1, 1, one, RenewalStep::FreshShell},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renewalStep(c.previousOperator, c.previousUnit, c.signedOperator, c.signedUnit,
                              c.companies),
                  c.step)
            << c.name;
}

} // namespace
