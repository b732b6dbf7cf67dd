// The non-fiscal receipt of a sale as the backend keeps it after the payment dialog posted it:
// the line subtotal already net of its discount, the sale's discount holding the item and the
// general discounts, an address with missing parts.
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/models/sale.h"
#include "core/print/cupom_printer.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using testing::goldenTime;
using testing::lineTexts;

// Two shampoos at 39.90 with 4.80 off the line, a haircut at 45.00, 10.00 off the sale;
// 115.00 paid in cash.
Sale postedSale() {
    return Sale::fromJson(Json::parse(R"({
      "id": 7, "customer": null, "subtotal": "124.80", "discount": "14.80", "total": "110.00",
      "sale_items": [
        {"item_id": 1, "item_type": "Product", "item_name": "Shampoo", "qty": "2.0000",
         "price": "39.90", "discount": "4.80", "subtotal": "75.00"},
        {"item_id": 22, "item_type": "Service", "item_name": "Corte", "qty": "1.0000",
         "price": "45.00", "discount": "0.00", "subtotal": "45.00"}],
      "sale_payments": [{"amount": "110.00", "payment_method_name": "Dinheiro"}]
    })"));
}

Company companyWithoutDistrict() {
    return Company{.envId = 1,
                   .name = "Studio Kavrin",
                   .federalTaxId = "48273916000141",
                   .address = "Rua Augusta",
                   .number = "1500",
                   .state = "SP"};
}

TEST(CupomReceiptFromSale, PrintsEachLineNetOfItsDiscountOnceAndNoNullAddressParts) {
    const std::string document =
        CupomDocumentWriter::saleXml(postedSale(), companyWithoutDistrict(), {});
    EXPECT_NE(document.find("<vDesc>4.80</vDesc><vOutro>0.00</vOutro><vItem>75.00</vItem>"),
              std::string::npos)
        << document;
    EXPECT_NE(document.find("<full_address>Rua Augusta, 1500 - SP</full_address>"),
              std::string::npos)
        << document;

    auto map = parkerFromXml(document);
    ASSERT_TRUE(map) << map.error();
    auto bytes = CupomPrinter().bufferDanfe(*map, goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    const std::vector<std::string> lines = lineTexts(*bytes);
    auto has = [&](const std::string& text) {
        return std::ranges::find(lines, text) != lines.end();
    };
    EXPECT_TRUE(has("Rua Augusta, 1500 - SP"));
    EXPECT_TRUE(has("Shampoo      2    R$ 39,90  R$ 4,80     R$ 75,00"));
    EXPECT_TRUE(has("Corte        1    R$ 45,00  R$ 0,00     R$ 45,00"));
    const std::string pad(48, ' ');
    EXPECT_TRUE(has("SUBTOTAL" + pad.substr(0, 48 - 8 - 9) + "R$ 124,80"));
    EXPECT_TRUE(has("DESCONTO" + pad.substr(0, 48 - 8 - 8) + "R$ 14,80"));
    EXPECT_TRUE(has("TOTAL" + pad.substr(0, 48 - 5 - 9) + "R$ 110,00"));
    EXPECT_TRUE(has("Dinheiro" + pad.substr(0, 48 - 8 - 9) + "R$ 110,00"));
}

// A combo at 70.00 whose components were posted at their own prices (45.00 and 35.00) with their
// shares of the combo (40.00 and 30.00): each line adds up (45,00 less 5,00 is 40,00), and the
// lines add up to the sale.
TEST(CupomReceiptFromSale, PrintsACombosComponentsAtTheirShareOfTheCombo) {
    const Sale sale = Sale::fromJson(Json::parse(R"({
      "id": 8, "customer": null, "subtotal": "70.00", "discount": "0.00", "total": "70.00",
      "sale_items": [
        {"item_id": 41, "item_type": "Combo", "item_name": "Combo Corte + Barba", "qty": "1.0",
         "price": "70.00", "discount": "0.00", "subtotal": "70.00", "items": [
           {"item_id": 22, "item_name": "Corte", "qty": "1.0", "price": "45.00",
            "discount": "0.00", "subtotal": "40.00"},
           {"item_id": 23, "item_name": "Barba", "qty": "1.0", "price": "35.00",
            "discount": "0.00", "subtotal": "30.00"}]}],
      "sale_payments": [{"amount": "70.00", "payment_method_name": "Dinheiro"}]
    })"));
    auto map = parkerFromXml(CupomDocumentWriter::saleXml(sale, companyWithoutDistrict(), {}));
    ASSERT_TRUE(map) << map.error();
    auto bytes = CupomPrinter().bufferDanfe(*map, goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    const std::vector<std::string> lines = lineTexts(*bytes);
    auto has = [&](const std::string& text) {
        return std::ranges::find(lines, text) != lines.end();
    };
    EXPECT_TRUE(has("Corte        1    R$ 45,00  R$ 5,00     R$ 40,00"));
    EXPECT_TRUE(has("Barba        1    R$ 35,00  R$ 5,00     R$ 30,00"));
}

// A sale of 150.00 paid with a credit card in three instalments (brand and NSU kept with the
// payment), a debit card the backend kept without a brand, and 60.00 in cash for the last 50.00:
// each card's details print under its line and the change after the payments.
TEST(CupomReceiptFromSale, PrintsTheCardDetailsUnderTheirPaymentAndTheChange) {
    const Sale sale = Sale::fromJson(Json::parse(R"({
      "id": 9, "customer": null, "subtotal": "150.00", "discount": "0.00", "total": "150.00",
      "sale_items": [
        {"item_id": 1, "item_type": "Product", "item_name": "Shampoo", "qty": "1.0",
         "price": "150.00", "discount": "0.00", "subtotal": "150.00"}],
      "sale_payments": [
        {"amount": "80.00", "payment_method_name": "Cartão de Crédito", "parcels": 3,
         "payment_method_sefaz_id": "03", "card_brand_id": 42, "card_brand_name": "Visa",
         "nsu": "004512"},
        {"amount": "20.00", "payment_method_name": "Cartão de Débito", "parcels": 0,
         "payment_method_sefaz_id": "04", "nsu": "77"},
        {"amount": "60.00", "payment_method_name": "Dinheiro", "parcels": 0,
         "payment_method_sefaz_id": "01", "nsu": ""}]
    })"));
    auto map = parkerFromXml(CupomDocumentWriter::saleXml(sale, companyWithoutDistrict(), {}));
    ASSERT_TRUE(map) << map.error();
    auto bytes = CupomPrinter().bufferDanfe(*map, goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    const std::vector<std::string> lines = lineTexts(*bytes);
    const auto at = [&](const std::string& text) {
        return std::ranges::find(lines, text) - lines.begin();
    };
    const std::string pad(48, ' ');
    const auto credit = at("Cartão de Crédito" + pad.substr(0, 48 - 17 - 8) + "R$ 80,00");
    const auto debit = at("Cartão de Débito" + pad.substr(0, 48 - 16 - 8) + "R$ 20,00");
    const auto cash = at("Dinheiro" + pad.substr(0, 48 - 8 - 8) + "R$ 60,00");
    ASSERT_LT(cash, std::ssize(lines)) << ::testing::PrintToString(lines);
    EXPECT_EQ(at("  3x Visa NSU 004512"), credit + 1);
    EXPECT_EQ(at("  NSU 77"), debit + 1);
    EXPECT_EQ(debit, credit + 2);
    EXPECT_EQ(cash, debit + 2) << "cash has no details line";
    EXPECT_EQ(at("TROCO" + pad.substr(0, 48 - 5 - 8) + "R$ 10,00"), cash + 1);
}

} // namespace
} // namespace pdv::core::print
