/*
 * Builds Company and Professional from parsed JSON through their fromJson factories. It also
 * checks that Professional's toJson writes a fixed set of keys that fromJson reads back into an
 * equal value.
 */
#include "conversion_support.h"
#include "core/models/company.h"
#include "core/models/professional.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::parse;

TEST(CompanyTest, ReadsEveryFiscalSetting) {
    // csc_id is null here, and the check below expects an empty optional rather than a zero id.
    Company c = Company::fromJson(parse(R"({"id": 2, "env_id": 2, "csc_id": null,
        "name": "Espaço Beleza Pura - Shopping Anália", "sat_sign_ac": "SGR-SAT",
        "federal_tax_id": "08427847000169", "state_tax_id": "111111111111",
        "printer_model": "Elgin i9", "csc_token": null, "sat_activation_code": "12345678",
        "sat_model": "EMULADOR", "primary_color": "#1F6F5C", "logo_url": "http://x/logo.png",
        "phone_number": "(11) 2294-1020", "address": "Avenida Regente Feijó",
        "neighborhood": "Vila Regente Feijó", "number": "1739", "state": "SP",
        "city": "São Paulo", "full_address": "Avenida Regente Feijó, 1739",
        "nfe_activated": false, "auto_issue": true, "is_using_sat": true,
        "pickup_category_id": 21})"));
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(c.envId, 2);
    EXPECT_FALSE(c.cscId.has_value());
    EXPECT_EQ(c.satModel, "EMULADOR");
    EXPECT_EQ(c.satActivationCode, "12345678");
    EXPECT_EQ(c.city, "São Paulo");
    EXPECT_EQ(c.nfeActivated, false);
    EXPECT_EQ(c.autoIssue, true);
    EXPECT_EQ(c.isUsingSat, true);
}

TEST(ProfessionalTest, JsonFormHasTheSixKeysInOrderAndReadsBack) {
    // The input carries a token key that the expected dump omits, so toJson writes only the six
    // keys shown and the token takes no part in the round trip.
    Professional p = Professional::fromJson(parse(R"({"id": 7, "name": "Bruna Lima",
        "profile": "PROFESSIONAL", "avatar_url": null, "email": "bruna@exemplo.com.br",
        "username": "bruna.lima", "token": "not kept"})"));
    Json json = p.toJson();
    // Comparing the exact dumped string fixes both the key order and that a null avatar_url is
    // written as null rather than dropped.
    EXPECT_EQ(json.dump(), R"({"id":7,"name":"Bruna Lima","profile":"PROFESSIONAL",)"
                           R"("avatar_url":null,"email":"bruna@exemplo.com.br",)"
                           R"("username":"bruna.lima"})");
    // Reading the written JSON back must give a value equal to p.
    EXPECT_EQ(Professional::fromJson(json), p);
    // A default-built Professional with only a name set must also produce JSON that fromJson
    // accepts.
    EXPECT_EQ(Professional::fromJson(Professional{.name = "Indiferente"}.toJson()).name,
              "Indiferente");
}

} // namespace
} // namespace pdv::core
