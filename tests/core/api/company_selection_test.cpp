/*
 * Checks setCompanyId. It always stores the given id, then searches the stored companies list for
 * the first entry whose id is that number. On a match it stores that entry as the company and
 * returns true; otherwise it clears the company and returns false.
 */
#include "api_test_support.h"
#include "core/session/company_selection.h"
#include "core/session/session_keys.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using namespace pdv::core::testing;
namespace keys = pdv::core::session_keys;

TEST(SetCompanyId, WritesTheIdAndTheFirstMatchingCompanyOfTheStoredList) {
    ApiFixture f;
    // The string "junk" and the id written as the text "14" are both skipped, and of the two
    // entries with id 14 the first, Norte, wins.
    f.session.write(keys::companies,
                    Json::parse(R"([{"id": 12, "name": "Centro"}, "junk", {"id": "14"},
                                    {"id": 14, "name": "Norte"}, {"id": 14, "name": "Outra"}])"));
    EXPECT_TRUE(setCompanyId(f.session, 14));
    EXPECT_EQ(f.session.readInt(keys::companyId), 14);
    EXPECT_EQ(f.session.readCompany()->name, "Norte");
}

TEST(SetCompanyId, WithoutAMatchKeepsTheIdAndClearsTheCompany) {
    // A list without the id, a null list, and a matching entry whose name is not text all count as
    // no match.
    const Json lists[] = {Json::parse(R"([{"id": 12, "name": "Centro"}])"), Json(nullptr),
                          Json::parse(R"([{"id": 14, "name": 5}])")};
    for (const Json& list : lists) {
        ApiFixture f;
        f.session.write(keys::company, Company{.id = 12, .name = "Centro"});
        f.session.write(keys::companies, list);
        EXPECT_FALSE(setCompanyId(f.session, 14)) << list;
        EXPECT_EQ(f.session.readInt(keys::companyId), 14);
        EXPECT_EQ(f.session.readCompany(), std::nullopt) << list;
    }
}
