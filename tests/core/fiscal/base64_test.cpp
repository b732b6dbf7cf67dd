/*
 * Checks that base64Encode and base64Decode round-trip arbitrary bytes, that decoding tolerates
 * CR/LF breaks and missing padding, and that it rejects malformed input. latin1ToUtf8 maps each
 * input byte to the character with the same code.
 */
#include "core/fiscal/base64.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(Base64, RoundTripsEveryByteAndPaddingLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // Lengths 0 to 4 cover each padding remainder, and 255 and 256 cover every byte value.
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
        const std::string part = bytes.substr(0, length);
        const auto decoded = base64Decode(base64Encode(part));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, part) << length;
    }
    EXPECT_EQ(base64Encode("CFe"), "Q0Zl");
    EXPECT_EQ(base64Encode("ab"), "YWI=");
}

TEST(Base64, AcceptsLineBreaksAndMissingPadding) {
    EXPECT_EQ(base64Decode("YW\r\nI=").value_or("?"), "ab");
    EXPECT_EQ(base64Decode("YWI").value_or("?"), "ab");
}

TEST(Base64, RejectsWhatIsNotBase64) {
    // Covered here: a lone character, padding in the middle, excess padding, padding after a full
    // group, and characters outside the alphabet.
    for (const char* bad : {"Y", "YW=I", "YWI==", "Q0Zl=", "YW*I", "Q0Zl====", "éé"}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
}

TEST(Latin1, EachByteBecomesOneCharacter) {
    EXPECT_EQ(latin1ToUtf8("BALC\xC3O"), "BALCÃO");
    // Input that is already UTF-8 is not recognized; each byte is encoded again as its own
    // character.
    EXPECT_EQ(latin1ToUtf8("\xC3\x83"), "Ã\xC2\x83") << "UTF-8 bytes are not decoded";
}

} // namespace
} // namespace pdv::core
