// The general discount of the payment dialog in the CF-e: its share on the document's lines, in
// DescAcrEntr/vDescSubtot before vCFeLei12741.
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/general_discount.h"
#include "core/models/sale.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

SaleItem line(const char* type, double qty, double price, double discount = 0) {
    return {.itemId = 1,
            .itemType = type,
            .itemName = "Item",
            .price = price,
            .discount = discount,
            .qty = qty,
            .subtotal = qty * price - discount};
}

// A sale as the backend keeps it after the payment dialog posted it: "discount" holds the line
// discounts plus the general discount, "total" what was paid.
Sale saleOf(std::vector<SaleItem> items, double generalDiscount) {
    Sale sale;
    for (const SaleItem& item : items) {
        sale.subtotal += item.qty * item.price;
        sale.discount += item.discount;
    }
    sale.discount += generalDiscount;
    sale.total = sale.subtotal - sale.discount;
    sale.saleItems = std::move(items);
    sale.salePayments = {SalePayment{.amount = sale.total, .sefazID = "1"}};
    return sale;
}

TEST(GeneralDiscount, TheCfeCarriesTheShareOfItsLines) {
    SaleItem combo = line("Combo", 1, 50);
    combo.items = {ComboComponent{.price = 4, .qty = 1}, ComboComponent{.price = 6, .qty = 1}};
    struct Case {
        const char* what;
        Sale sale;
        double general;
        double share;
    };
    const Case cases[] = {
        {"products only: all of it",
         saleOf({line("Product", 2, 30, 5), line("Product", 1, 45)}, 10), 10, 10},
        {"product 60 and service 40",
         saleOf({line("Product", 1, 65, 5), line("Service", 1, 40)}, 10), 10, 6},
        {"rounded to cents", saleOf({line("Product", 1, 10), line("Service", 1, 20)}, 1), 1, 0.33},
        {"services only", saleOf({line("Service", 1, 40)}, 5), 5, 0},
        {"no general discount", saleOf({line("Product", 1, 40, 4)}, 0), 0, 0},
        {"a combo's components carry the combo's value",
         saleOf({combo, line("Service", 1, 50)}, 30), 30, 15},
        {"to the even cent", saleOf({line("Product", 1, 1), line("Service", 1, 3)}, 0.1), 0.1,
         0.02}, // 0.025
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(generalDiscountOf(c.sale), c.general) << c.what;
        EXPECT_DOUBLE_EQ(cfeGeneralDiscountShare(c.sale), c.share) << c.what;
    }
}

TEST(GeneralDiscount, AComponentsDiscountIsNoPartOfTheSalesDiscount) {
    // A component's discount only makes its price add up to its share of the combo (20.50 less
    // 0.50 is a share of 20.00): the sale's discount never holds it.
    SaleItem combo = line("Combo", 1, 50);
    combo.items = {ComboComponent{.price = 20.5, .discount = 0.5, .qty = 1, .subtotal = 20},
                   ComboComponent{.price = 30, .qty = 1, .subtotal = 30}};
    Sale sale = saleOf({combo}, 0);
    EXPECT_EQ(generalDiscountOf(sale), 0.0);
    sale.discount = 0.5;
    EXPECT_EQ(generalDiscountOf(sale), 0.5) << "beyond the lines' discounts: a general discount";
}

TEST(GeneralDiscount, WrittenInTheTotalGroupInTheLayoutsOrder) {
    const Company company;
    const std::string with = CfeDocumentWriter::saleXml(
        saleOf({line("Product", 1, 65, 5), line("Service", 1, 40)}, 10), company, {});
    EXPECT_NE(with.find("<total><DescAcrEntr><vDescSubtot>6.00</vDescSubtot></DescAcrEntr>"
                        "<vCFeLei12741>0.00</vCFeLei12741></total>"),
              std::string::npos)
        << with;
    EXPECT_NE(with.find("<vDesc>5.00</vDesc>"), std::string::npos) << "item discounts stay";
    const std::string without =
        CfeDocumentWriter::saleXml(saleOf({line("Product", 1, 40, 4)}, 0), company, {});
    EXPECT_NE(without.find("<total><vCFeLei12741>0.00</vCFeLei12741></total>"), std::string::npos);
}

} // namespace
} // namespace pdv::core
