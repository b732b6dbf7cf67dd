/*
 * Checks saleSubjectText, which joins "Venda", the sale number, the customer and the total with "
 * · " separators. The total is written in R$ with a no-break space after the sign.
 */
#include "core/shell/dialog_subject.h"
#include "core/text/money_text.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(DialogSubject, NamesTheSaleByNumberCustomerAndTotal) {
    const std::string nbsp = noBreakSpace;
    struct Case {
        std::optional<std::int64_t> id;
        std::optional<std::string> customer;
        double total;
        std::string expected;
    };
    // An empty customer name falls back to "VENDA BALCÃO" just as a missing one does, and a
    // missing id drops the "#number" part but keeps "Venda".
    const Case cases[] = {
        {123, "Mariana Conceição", 1234.5,
         "Venda #123 · Mariana Conceição · R$" + nbsp + "1.234,50"},
        {7, std::nullopt, 45, "Venda #7 · VENDA BALCÃO · R$" + nbsp + "45,00"},
        {8, "", 0, "Venda #8 · VENDA BALCÃO · R$" + nbsp + "0,00"},
        {std::nullopt, "Ana", 10, "Venda · Ana · R$" + nbsp + "10,00"},
    };
    for (const auto& c : cases) {
        Sale sale;
        sale.id = c.id;
        sale.customerName = c.customer;
        sale.total = c.total;
        EXPECT_EQ(saleSubjectText(sale), c.expected);
    }
}
