/*
 * Checks the tax number helpers. taxIdText puts the CPF mask on eleven bare digits and the CNPJ
 * mask on fourteen. The two validators accept a number, masked or bare, when its length and check
 * digits fit its kind.
 */
#include "core/text/tax_id.h"

#include <gtest/gtest.h>

using namespace pdv::core;

// An already masked number comes back unchanged. Ten digits, an empty string and a word fit
// neither length, so they also pass through as given.
TEST(TaxIdText, MasksElevenAndFourteenDigitsAndKeepsAnythingElse) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"1234567890", "1234567890"},
        {"", ""},
        {"isento", "isento"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taxIdText(c.given), c.shown) << c.given;
}

// "00000000191" shows that leading zeros are fine in a CPF. Only a number made of one repeated
// digit is refused, as the next test checks.
TEST(TaxIdCheck, AcceptsIssuedNumbersMaskedOrBare) {
    for (const char* cpf : {"12345678909", "123.456.789-09", "529.982.247-25", "00000000191"})
        EXPECT_TRUE(isValidCpf(cpf)) << cpf;
    for (const char* cnpj : {"11222333000181", "11.222.333/0001-81", "45.723.174/0001-10"})
        EXPECT_TRUE(isValidCnpj(cnpj)) << cnpj;
}

// Each validator refuses the other kind's length, so the valid CPF "12345678909" is no CNPJ and
// "11222333000181" is no CPF. "123.456.789-08" differs from an accepted number only in its last
// check digit. "529.982.247-52" has the right digits with the two check digits swapped.
TEST(TaxIdCheck, RefusesWrongCheckDigitsRepeatedDigitsAndWrongLengths) {
    for (const char* cpf : {"123.456.789-00", "123.456.789-08", "529.982.247-52", "111.111.111-11",
                            "000.000.000-00", "1234567890", "123456789091", "11222333000181", ""})
        EXPECT_FALSE(isValidCpf(cpf)) << cpf;
    for (const char* cnpj : {"11.222.333/0001-80", "11.222.333/0001-18", "00.000.000/0000-00",
                             "99.999.999/9999-99", "12345678909", ""})
        EXPECT_FALSE(isValidCnpj(cnpj)) << cnpj;
}
