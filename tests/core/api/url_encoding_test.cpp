/*
 * percentEncode keeps ASCII letters, digits and -._~ and writes every other byte, UTF-8 bytes
 * included, as %XX in upper-case hex. withQuery joins name=value pairs with & in the given order,
 * encoding only the values and returning the path unchanged when there are none.
 */
#include "core/api/url_encoding.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&y=1#z?w/v+u", "x%26y%3D1%23z%3Fw%2Fv%2Bu"},
        {"ação", "a%C3%A7%C3%A3o"},
        {"100%", "100%25"},
        {"2024-03-05 14:22:31.123", "2024-03-05%2014%3A22%3A31.123"},
        {"..", ".."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
    }
}

TEST(WithQuery, JoinsParametersInOrderAndEncodesOnlyValues) {
    EXPECT_EQ(withQuery("/p", {{"search", "a&b=c"}, {"page", "1"}, {"empty", ""}}),
              "/p?search=a%26b%3Dc&page=1&empty=");
    EXPECT_EQ(withQuery("/p", {}), "/p");
}
