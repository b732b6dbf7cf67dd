// One sale, one set of figures: the cart, the payment dialog, the posted body, the sale the backend
// keeps, the sale details, the receipt without fiscal value, the CF-e the emulated device
// authorises and its fiscal receipt all show the same line values and totals.
#include "../fiscal/fixture_files.h"
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/models/sale.h"
#include "core/payment/payment_figures.h"
#include "core/print/cupom_printer.h"
#include "core/print/escpos_decoder.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "core/register/sale_view.h"
#include "core/sale/cart.h"
#include "core/sale/sale_draft.h"
#include "core/sat/sat_reply.h"
#include "core/text/money_text.h"
#include "core/text/number_text.h"
#include "sale_emission.h"

#include <gtest/gtest.h>
#include <regex>

namespace pdv::core {
namespace {

const PaymentMethod cash{.id = 1, .name = "Dinheiro"};

CartItem item(std::int64_t id, const char* name, const char* type, double price) {
    return {.name = name, .amount = price, .itemId = id, .itemType = type};
}

// Shampoo ×2, a service with R$ 10 off, 0,350 kg of coffee at R$ 89,90 and a combo whose
// catalogue parts are shares of its price (45 and 35 listed, 40 and 30 in the combo).
Cart caseCart() {
    Cart cart;
    cart.addRow(item(1, "Shampoo Hidratante 300ml", "Product", 39.9));
    cart.addRow(item(1, "Shampoo Hidratante 300ml", "Product", 39.9));
    cart.addRow(item(21, "Corte Feminino", "Service", 80));
    cart.applyDiscount(1, 10, "cliente antiga");
    CartItem coffee = item(6, "Café em Grãos Especial (kg)", "Product", 89.9);
    coffee.quantity = 0.35;
    coffee.weightScale = true;
    cart.addRow(coffee);
    CartItem combo = item(41, "Combo Corte + Barba", "Combo", 70);
    combo.items = Json::parse(R"([
      {"item": {"id": 22, "type": "Service", "name": "Corte Masculino", "price": "45.00"},
       "qty": "1", "subtotal": "40.00"},
      {"item": {"id": 23, "type": "Service", "name": "Barba", "price": "35.00"},
       "qty": "1", "subtotal": "30.00"}])");
    cart.addRow(combo);
    return cart;
}

Json numericText(const Json& value) {
    if (value.is_string()) {
        return value;
    }
    return centsText(centsOf(value.get<double>()));
}

// The sale as the backend keeps and gives it back: the posted figures as numeric text, the
// catalogue's names, the payment method's fiscal code.
Sale storedSale(const Json& body) {
    const std::map<std::int64_t, std::string> names = {
        {1, "Shampoo Hidratante 300ml"}, {21, "Corte Feminino"},  {6, "Café em Grãos Especial"},
        {41, "Combo Corte + Barba"},     {22, "Corte Masculino"}, {23, "Barba"}};
    auto line = [&](const Json& posted) {
        Json stored = {{"item_id", posted["item_id"]},
                       {"item_type", posted["item_type"]},
                       {"item_name", names.at(posted["item_id"].get<std::int64_t>())},
                       {"qty", plainText(posted["qty"].get<double>())},
                       {"price", numericText(posted["price"])},
                       {"discount", numericText(posted["discount"])},
                       {"subtotal", numericText(posted["subtotal"])},
                       {"ncm_id", "09012100"},
                       {"cfop", "5102"},
                       {"origin_id", 0},
                       {"csosn_id", "102"},
                       {"pis_id", "49"},
                       {"cofins_id", "49"}};
        return stored;
    };
    Json sale = {{"id", 27},
                 {"subtotal", numericText(body["subtotal"])},
                 {"discount", numericText(body["discount"])},
                 {"total", numericText(body["total"])},
                 {"sale_items", Json::array()},
                 {"sale_payments", Json::array()}};
    for (const Json& posted : body["sale_items"]) {
        Json stored = line(posted);
        stored["items"] = Json::array();
        for (const Json& child : posted.value("children_attributes", Json::array())) {
            Json component = line(child);
            component.erase("cfop");
            component["cfop_id"] = "5102";
            component["origin_id"] = "0";
            component["csosn_id"] = 102;
            stored["items"].push_back(component);
        }
        sale["sale_items"].push_back(stored);
    }
    for (const Json& payment : body["sale_payments"]) {
        sale["sale_payments"].push_back({{"amount", numericText(payment["amount"])},
                                         {"payment_method_name", "Dinheiro"},
                                         {"payment_method_sefaz_id", "1"}});
    }
    return Sale::fromJson(sale);
}

// The text of a receipt's bytes, one line per printed line, blanks squeezed.
std::string receiptText(const print::Bytes& bytes) {
    return std::regex_replace(print::renderPreview(print::decodeReceipt(bytes)),
                              std::regex(" {2,}"), " ");
}

std::string money(const char* figure) {
    return std::string("R$\xC2\xA0") + figure;
}

TEST(OneSaleOneFigure, EveryPlaceShowsTheSameLineValuesAndTotals) {
    const Cart cart = caseCart();
    ASSERT_EQ(cart.rows().size(), 4u);
    // The screen: 0,350 kg × 89,90 = 31,465, to the even cent 31,46.
    EXPECT_EQ(moneyText(cart.rows()[2].subtotal), money("31,46"));
    EXPECT_EQ(moneyText(cart.calculateTotalPrice()), money("261,26"));
    EXPECT_EQ(moneyText(cart.calculateDiscount()), money("10,00"));
    EXPECT_EQ(moneyText(cart.calculateTotal()), money("251,26"));

    // The payment dialog: the same figures; a general discount of 1,27 leaves 249,99.
    PaymentFigures figures(cart.rows());
    EXPECT_EQ(figures.summary()[0].text, money("261,26"));
    EXPECT_EQ(figures.summary()[3].text, money("251,26"));
    ASSERT_TRUE(figures.applyGeneralDiscount(1.27));
    EXPECT_EQ(figures.summary()[3].text, money("249,99"));
    ASSERT_TRUE(figures.addPayment(cash, "250,00"));
    EXPECT_EQ(figures.summary().back().text, money("0,01")) << "TROCO";

    // The posted body: line values and totals in cents.
    const SaleDraft draft = saleDraft(figures, cart.rows(), std::nullopt, 5, 4);
    const auto body = postSalesBody(draft.header, draft.rows, draft.payments);
    ASSERT_TRUE(body) << body.error();
    EXPECT_EQ((*body)["subtotal"].dump(), "261.26");
    EXPECT_EQ((*body)["discount"].dump(), "11.27");
    EXPECT_EQ((*body)["total"].dump(), "249.99");
    const Json& lines = (*body)["sale_items"];
    EXPECT_EQ(lines[0]["subtotal"].dump(), "79.8");
    EXPECT_EQ(lines[1]["subtotal"].dump(), "70.0");
    EXPECT_EQ(lines[2]["subtotal"].dump(), "31.46");
    EXPECT_EQ(lines[3]["children_attributes"][0]["subtotal"], "40.00");
    EXPECT_EQ(lines[3]["children_attributes"][0]["price"], "40.00");
    EXPECT_EQ(lines[3]["children_attributes"][1]["subtotal"], "30.00");

    // The sale details.
    const Sale sale = storedSale(*body);
    const auto rows = cashier::saleItemRows(sale);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].subtotal, "R$ \xC2\xA0"
                                "31,46")
        << "the coffee line";
    EXPECT_EQ(rows[1].subtotal, "R$ \xC2\xA0"
                                "70,00");
    EXPECT_EQ(rows[4].subtotal, "R$ \xC2\xA0"
                                "249,99")
        << "TOTAL";

    // The receipt without fiscal value.
    const Company company = testing::fixtureCompany("company_test.json");
    const auto cupom = parkerFromXml(CupomDocumentWriter::saleXml(sale, company, {}));
    ASSERT_TRUE(cupom) << cupom.error();
    const auto receipt = print::CupomPrinter().bufferDanfe(*cupom, DateTime{});
    ASSERT_TRUE(receipt) << receipt.error();
    const std::string text = receiptText(*receipt);
    for (const char* expected :
         {"Café em 0,35 R$ 89,90 R$ 0,00 R$ 31,46", "SUBTOTAL R$ 261,26", "DESCONTO R$ 11,27",
          "TOTAL R$ 249,99", "Corte 1 R$ 40,00 R$ 0,00 R$ 40,00",
          "Barba 1 R$ 30,00 R$ 0,00 R$ 30,00", "Dinheiro R$ 250,00", "TROCO R$ 0,01"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }

    // The CF-e the device authorises: its coffee line, and the combo's components adding up to
    // the combo; payments covering its total with the real change.
    kavrin::satemu::EmulatorSettings settings;
    kavrin::satemu::EmulatorState state;
    const std::string document = CfeDocumentWriter::saleXml(sale, company, {});
    const auto reply = parseSatReply(kavrin::satemu::emitSale(
        settings, state, {12345, "12345678", kavrin::satemu::EmulatorClock{}, 7}, document));
    ASSERT_EQ(reply["EEEEE"], "06000") << reply.dump();
    const auto cfe = base64Decode(reply["arquivoCFeBase64"].get<std::string>());
    ASSERT_TRUE(cfe);
    // Products 79,80 + 31,46 and the combo 40,00 + 30,00 make 181,26; the general discount's
    // share on them, 1,27 × 181,26 ÷ 251,26, is 0,92.
    for (const char* expected :
         {"<vUnCom>89.90</vUnCom><vProd>31.46</vProd>", "<vItem>31.46</vItem>",
          "<vUnCom>40.00</vUnCom><vProd>40.00</vProd>",
          "<vUnCom>30.00</vUnCom><vProd>30.00</vProd>", "<vCFe>180.34</vCFe>",
          "<vDescSubtot>0.92</vDescSubtot>",
          "<MP><cMP>01</cMP><vMP>180.35</vMP></MP><vTroco>0.01</vTroco>"}) {
        EXPECT_NE(cfe->find(expected), std::string::npos) << expected << "\n" << *cfe;
    }
    const auto fiscal = print::readFiscalDocument(*cfe);
    ASSERT_TRUE(fiscal);
    const auto printed = print::FiscalReceiptPrinter().bufferDanfe(*fiscal, DateTime{});
    ASSERT_TRUE(printed) << printed.error();
    const std::string fiscalText = receiptText(*printed);
    for (const char* expected : {"Café em 0,35 R$ 89,90 R$ 0,00 R$ 31,46", "TOTAL R$ 180,34",
                                 "Dinheiro R$ 180,35", "TROCO R$ 0,01"}) {
        EXPECT_NE(fiscalText.find(expected), std::string::npos) << expected << "\n" << fiscalText;
    }
}

// Shampoo 39,90 and a service of 45,00 paid with R$ 100 in cash: the customer gets 15,10 back.
// The CF-e holds the shampoo only; its payment and its change must say what really happened.
TEST(OneSaleOneFigure, TheCfesChangeIsTheChangeTheCustomerGot) {
    Cart cart;
    cart.addRow(item(1, "Shampoo Hidratante 300ml", "Product", 39.9));
    cart.addRow(item(22, "Corte Masculino", "Service", 45));
    PaymentFigures figures(cart.rows());
    ASSERT_TRUE(figures.addPayment(cash, "100,00"));
    EXPECT_EQ(figures.summary().back().text, money("15,10"));
    const SaleDraft draft = saleDraft(figures, cart.rows(), std::nullopt, 5, 4);
    const Sale sale = storedSale(*postSalesBody(draft.header, draft.rows, draft.payments));

    kavrin::satemu::EmulatorSettings settings;
    kavrin::satemu::EmulatorState state;
    const auto reply = parseSatReply(kavrin::satemu::emitSale(
        settings, state, {12345, "12345678", kavrin::satemu::EmulatorClock{}, 7},
        CfeDocumentWriter::saleXml(sale, testing::fixtureCompany("company_test.json"), {})));
    ASSERT_EQ(reply["EEEEE"], "06000") << reply.dump();
    const auto cfe = base64Decode(reply["arquivoCFeBase64"].get<std::string>());
    ASSERT_TRUE(cfe);
    EXPECT_NE(cfe->find("<vCFe>39.90</vCFe>"), std::string::npos) << *cfe;
    EXPECT_NE(cfe->find("<pgto><MP><cMP>01</cMP><vMP>55.00</vMP></MP><vTroco>15.10</vTroco>"),
              std::string::npos)
        << "Dinheiro 39,90 + the change, and the change the customer got\n"
        << *cfe;

    const auto fiscal = print::readFiscalDocument(*cfe);
    ASSERT_TRUE(fiscal);
    const std::string text =
        receiptText(*print::FiscalReceiptPrinter().bufferDanfe(*fiscal, DateTime{}));
    const auto total = text.find("TOTAL R$ 39,90");
    const auto change = text.find("TROCO R$ 15,10");
    ASSERT_NE(total, std::string::npos) << text;
    ASSERT_NE(change, std::string::npos) << text;
    EXPECT_LT(total, change) << "TROCO prints after TOTAL\n" << text;
    EXPECT_LT(text.find("Dinheiro R$ 55,00"), change) << "and after the payment it comes from";
}

} // namespace
} // namespace pdv::core
