/*
 * Checks addressText, which writes street, number, district, city and state as "street, number -
 * district, city - state". Pieces that are empty or only spaces are left out along with their
 * separator, and the remaining pieces are trimmed; with no city, the state follows the district
 * after ", ".
 */
#include "core/text/address_text.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(AddressText, WritesTheAddressWithItsSeparatorsAndLeavesOutMissingPieces) {
    const struct {
        AddressParts parts;
        const char* text;
    } cases[] = {
        {{"Avenida Paulista", "1578", "Bela Vista", "São Paulo", "SP"},
         "Avenida Paulista, 1578 - Bela Vista, São Paulo - SP"},
        {{"Avenida Paulista", "1578", "Bela Vista", "", ""}, "Avenida Paulista, 1578 - Bela Vista"},
        {{"Rua Augusta", "55", "", "", ""}, "Rua Augusta, 55"},
        {{"Rua Augusta", "", "Consolação", "", "SP"}, "Rua Augusta - Consolação, SP"},
        {{"", "", "", "Campinas", "SP"}, "Campinas - SP"},
        {{" Rua Augusta ", "  ", "Centro", "", ""}, "Rua Augusta - Centro"},
        {{"", "", "", "", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addressText(c.parts), c.text) << c.text;
}
