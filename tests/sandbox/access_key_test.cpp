/*
 * Checks access-key helpers: the check digit computed by weighted modulo 11 from the right,
 * validation of whole 44-digit keys, and building a key from its parts with range checks on the
 * number and CNPJ length.
 */
#include "sandbox/access_key.h"

#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

TEST(AccessKey, CheckDigitFollowsModulo11FromTheRight) {
    // Known keys: the last digit is the check digit of the 43 before it.
    for (const char* key : {"35200714200166000187650010000000101000000105",
                            "52060433009911002506550120000007800267301615",
                            "43120178408960000182650010000000011000000013"}) {
        std::string text = key;
        EXPECT_TRUE(isValidAccessKey(text)) << key;
        std::string wrong = text;
        // Wrapping '9' to '0' guarantees that the last digit always changes.
        wrong[43] = wrong[43] == '9' ? '0' : static_cast<char>(wrong[43] + 1);
        EXPECT_FALSE(isValidAccessKey(wrong)) << key;
    }
    // Input that is not 43 digits, or that holds a non-digit, yields no check digit.
    EXPECT_FALSE(accessKeyCheckDigit("123"));
    EXPECT_FALSE(accessKeyCheckDigit(std::string(42, '1') + "x"));
}

TEST(AccessKey, RemaindersZeroAndOneGiveCheckDigitZero) {
    // Weighted sums: 0 (remainder 0) and 4*3 = 12 (remainder 1) give 11 and 10, written 0;
    // 1*2 = 2 (remainder 2) gives 9.
    EXPECT_EQ(accessKeyCheckDigit(std::string(43, '0')), '0');
    EXPECT_EQ(accessKeyCheckDigit(std::string(41, '0') + "40"), '0');
    EXPECT_EQ(accessKeyCheckDigit(std::string(42, '0') + "1"), '9');
}

TEST(AccessKey, BuildsTheKeyFromItsParts) {
    AccessKeyParts parts;
    parts.stateCode = 35;
    parts.year = 2026;
    parts.month = 12;
    parts.cnpj = "48273916000141";
    parts.serie = 1;
    parts.number = 1201;
    parts.randomCode = "12345678";
    auto key = buildAccessKey(parts);
    ASSERT_TRUE(key);
    // The first 43 digits are the parts zero-padded and joined: 35, 26, 12, the CNPJ, serie 001,
    // number 000001201, and the random code last.
    EXPECT_EQ(key->substr(0, 43), "3526124827391600014165001000001201112345678");
    EXPECT_TRUE(isValidAccessKey(*key));
    parts.number = 0;
    EXPECT_FALSE(buildAccessKey(parts)) << "nNF starts at 1";
    parts.number = 1;
    parts.cnpj = "4827391600014";
    EXPECT_FALSE(buildAccessKey(parts)) << "a CNPJ has 14 digits";
}

} // namespace
} // namespace pdv::sandbox
