#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(Utf8, DeviceBytesKeepUtf8AndReadTheRestAsLatin1) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"VENDA BALCAO", "VENDA BALCAO"},
        {"SAL\xC3\x83O", "SALÃO"}, // UTF-8 stays as it is
        {"BALC\xC3O", "BALCÃO"},   // ISO 8859-1 is converted
        {"A\xE7\xE3o", "Ação"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deviceBytesToUtf8(c.bytes), c.text) << c.bytes;
    }
}

} // namespace
} // namespace pdv::core
