/*
 * Checks the sandbox's postal code lookup. A code is found with or without its hyphen, an unknown
 * code gives an answer carrying "erro", and text that is not eight digits in the shown layouts is
 * reported as malformed.
 */
#include "sandbox/postal_codes.h"

#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

TEST(PostalCodes, AcceptsTheCodeWithOrWithoutItsHyphen) {
    for (const char* code : {"01310-100", "01310100"}) {
        PostalAnswer answer = lookUpPostalCode(code);
        ASSERT_EQ(answer.outcome, PostalLookup::Found) << code;
        // Whatever form the code was given in, the answer always carries it hyphenated.
        EXPECT_EQ(answer.body["cep"], "01310-100");
        EXPECT_EQ(answer.body["localidade"], "São Paulo");
        EXPECT_EQ(answer.body["uf"], "SP");
        EXPECT_EQ(answer.body["logradouro"], "Avenida Paulista");
        EXPECT_EQ(answer.body["bairro"], "Bela Vista");
    }
}

TEST(PostalCodes, UnknownCodesAnswerErroAndMalformedOnesAreRefused) {
    PostalAnswer unknown = lookUpPostalCode("99999-999");
    EXPECT_EQ(unknown.outcome, PostalLookup::Unknown);
    EXPECT_TRUE(unknown.body.contains("erro"));
    // The refused forms cover empty text, seven and nine digits, a misplaced hyphen, a space and a
    // letter.
    for (const char* code : {"", "0131010", "013101000", "0131-0100", "01310 100", "0131A100"})
        EXPECT_EQ(lookUpPostalCode(code).outcome, PostalLookup::Malformed) << code;
}

} // namespace
} // namespace pdv::sandbox
