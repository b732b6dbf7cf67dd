/*
 * Pins the text forms used on receipts. readHundredths parses decimal text into integer hundredths
 * or nullopt. moneyText and quantityText write hundredths in Brazilian form. The CNPJ and phone
 * masks apply only to bare digit strings of full length, the access key is grouped by four, and
 * the consumer line prefers the CPF over the CNPJ.
 */
#include "core/print/receipt_forms.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

TEST(ReceiptForms, ReadsDecimalTextsAsHundredths) {
    // Digits past the hundredths round to even on an exact half: 0.125 gives 12, 0.135 gives 14
    // and 1.005 gives 100, while 0.1251 rounds up to 13. Surrounding whitespace is accepted, but a
    // comma, an exponent, NaN, a bare sign or dot, and the 16-digit number are all refused.
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"12", 1200},
        {"12.5", 1250},
        {"1234.50", 123450},
        {"0.00", 0},
        {"-3.10", -310},
        {" 7.00\n", 700},
        {".5", 50},
        {"2.0000", 200},
        {"0.125", 12},
        {"0.135", 14},
        {"0.1251", 13},
        {"1.005", 100},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,50", std::nullopt},
        {"1e3", std::nullopt},
        {"NaN", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"9999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(readHundredths(text), expected) << '"' << text << '"';
    }
}

TEST(ReceiptForms, WritesMoneyInTheBrazilianForm) {
    // A no-break space follows R$, a dot groups thousands and a comma sets off the cents. The
    // minus sign goes before R$.
    EXPECT_EQ(moneyText(123450), "R$\u00A01.234,50");
    EXPECT_EQ(moneyText(0), "R$\u00A00,00");
    EXPECT_EQ(moneyText(500), "R$\u00A05,00");
    EXPECT_EQ(moneyText(100000000), "R$\u00A01.000.000,00");
    EXPECT_EQ(moneyText(-1999), "-R$\u00A019,99");
}

TEST(ReceiptForms, WritesQuantitiesWithAtMostTwoDecimals) {
    // Trailing zero decimals are dropped, so 150 gives "1,5" and 100 gives "1". No thousands dot
    // is used, so 123456 gives "1234,56".
    EXPECT_EQ(quantityText(100), "1");
    EXPECT_EQ(quantityText(150), "1,5");
    EXPECT_EQ(quantityText(25), "0,25");
    EXPECT_EQ(quantityText(123456), "1234,56");
    EXPECT_EQ(quantityText(0), "0");
}

TEST(ReceiptForms, MasksOnlyCompleteNumbers) {
    EXPECT_EQ(cnpjMask("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(cnpjMask("11.222.333/0001-81"), "11.222.333/0001-81");
    // A 13-digit CNPJ and a 10-digit phone are returned unmasked, and text that is already masked
    // is returned unchanged.
    EXPECT_EQ(cnpjMask("1122233300018"), "1122233300018");
    EXPECT_EQ(cnpjMask(""), "");
    EXPECT_EQ(phoneMask("11987654321"), "(11) 98765-4321");
    EXPECT_EQ(phoneMask("(11) 98765-4321"), "(11) 98765-4321");
    EXPECT_EQ(phoneMask("1932345678"), "1932345678");
}

TEST(ReceiptForms, GroupsTheAccessKeyAndNamesTheConsumer) {
    EXPECT_EQ(accessKeyGroups("35260111222333000181590001234560000123456781"),
              "3526 0111 2223 3300 0181 5900 0123 4560 0001 2345 6781");
    // A key shorter than 44 digits is still grouped by four, with the remainder in a last short
    // group.
    EXPECT_EQ(accessKeyGroups("123456"), "1234 56");
    EXPECT_EQ(consumerLine("12345678909", "99888777000166"), "CPF do consumidor: 123.456.789-09");
    EXPECT_EQ(consumerLine("", "99888777000166"), "CNPJ do consumidor: 99.888.777/0001-66");
    EXPECT_EQ(consumerLine("123.456.789-09", ""), "CPF do consumidor: 123.456.789-09");
    // When a CPF is present it wins over the CNPJ. Text that is not a CPF is printed as held,
    // without a mask.
    EXPECT_EQ(consumerLine("EX12345", ""), "CPF do consumidor: EX12345") << "not a CPF: as held";
    EXPECT_EQ(consumerLine("", ""), "Nenhum CPF/CNPJ informado.");
    EXPECT_EQ(
        printDateText({.year = 2026, .month = 3, .day = 5, .hour = 9, .minute = 7, .second = 1}),
        "05/03/2026 09:07:01");
}

} // namespace
} // namespace pdv::core::print
