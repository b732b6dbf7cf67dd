/*
 * Drives PaymentFigures, which is built from cart rows and then tracks payments, the general
 * discount and the summary lines derived from them. It answers which methods the typed amount
 * enables and when the sale can be finished. The helpers checked alongside format the amount
 * field, payment lines, card notes and the instalment and discount dialogs. figures.amounts() and
 * payments() feed withAmounts and postSalesBody. Amounts are typed with a comma decimal and shown
 * in R$ with comma cents.
 */
#include "core/payment/card_payment.h"
#include "core/payment/payment_figures.h"
#include "core/sale/discount_limit.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// isMethodEnabled is asked about methods by these names, and addPayment records the ids in each
// PaymentEntry.
const PaymentMethod cash{.id = 1, .name = "Dinheiro"};
const PaymentMethod pix{.id = 5, .name = "PIX"};
const PaymentMethod card{.id = 3, .name = "Cartão de Crédito"};

// Builds one row of quantity 1 per pair, with ids counting from 1 and subtotal equal to gross
// minus discount; for example {60, 5} gives amount 60, discount 5 and subtotal 55.
std::vector<CartRow> rowsOf(std::initializer_list<std::pair<double, double>> grossAndDiscount) {
    std::vector<CartRow> rows;
    std::int64_t id = 1;
    for (auto [gross, discount] : grossAndDiscount) {
        rows.push_back({.quantity = 1,
                        .amount = gross,
                        .item_id = id++,
                        .item_type = "Product",
                        .discount = discount,
                        .subtotal = gross - discount});
    }
    return rows;
}

// Returns the text of the summary line with the given label, or (absent), so a check can require
// that a line is not shown at all.
std::string line(const PaymentFigures& figures, const std::string& label) {
    for (const PaymentSummaryLine& entry : figures.summary()) {
        if (entry.label == label) {
            return entry.text;
        }
    }
    return "(absent)";
}

// "R$" and the figure with a no-break space, as the summary shows it.
std::string money(const char* figure) {
    return std::string("R$\xC2\xA0") + figure;
}

} // namespace

TEST(PaymentFigures, OnlyCashTakesMoreThanIsDueAndTheExcessIsChange) {
    // With 80 due, the field is prefilled with 80,00. 100,00 is enabled only for Dinheiro, PIX is
    // enabled up to the due with surrounding spaces ignored, and empty text is refused.
    PaymentFigures figures(rowsOf({{80, 0}}));
    EXPECT_EQ(figures.amountFieldText(), "80,00");
    EXPECT_TRUE(figures.isMethodEnabled("Dinheiro", "100,00"));
    EXPECT_FALSE(figures.isMethodEnabled("PIX", "100,00"));
    EXPECT_FALSE(figures.addPayment(pix, "100,00")) << "a disabled button adds nothing";
    EXPECT_TRUE(figures.isMethodEnabled("PIX", " 80,00 "));
    EXPECT_FALSE(figures.isMethodEnabled("PIX", ""));

    // Paying 100 on 80 gives PAGO 100, A PAGAR 0 and TROCO 20, yet the entry records the full 100
    // with change 0 and parcels set to a single space.
    ASSERT_TRUE(figures.addPayment(cash, "100,00"));
    EXPECT_EQ(line(figures, "PAGO"), money("100,00"));
    EXPECT_EQ(line(figures, "A PAGAR"), money("0,00"));
    EXPECT_EQ(line(figures, "TROCO"), money("20,00"));
    EXPECT_TRUE(figures.canFinish());
    EXPECT_EQ(figures.amountFieldText(), "0,00");
    EXPECT_FALSE(figures.isMethodEnabled("Dinheiro", "5,00")) << "nothing is due any more";
    EXPECT_EQ(figures.payments().at(0),
              (PaymentEntry{
                  .company_payment_method_id = 1, .amount = 100.0, .change = 0, .parcels = " "}));
}

TEST(PaymentFigures, FloatingLeftoversNeverKeepTheSaleOpen) {
    // In doubles, 10.1 + 10.2 does not equal 20.3 exactly; the parts must still settle the sale.
    PaymentFigures figures(rowsOf({{20.3, 0}}));
    for (const char* part : {"10,10", "10,20"}) {
        ASSERT_TRUE(figures.addPayment(pix, part));
    }
    EXPECT_EQ(figures.due(), 0.0) << "figures in cents leave no floating leftover";
    EXPECT_EQ(line(figures, "A PAGAR"), money("0,00"));
    // When nothing is overpaid TROCO is left out of the summary rather than shown as zero.
    EXPECT_EQ(line(figures, "TROCO"), "(absent)");
    EXPECT_TRUE(figures.canFinish());
    EXPECT_FALSE(figures.canChangeGeneralDiscount());
}

TEST(PaymentFigures, PaymentsOfZeroCardsWithInstalmentsAndRemoval) {
    PaymentFigures figures(rowsOf({{60, 0}, {40, 0}}));
    // A payment of zero is accepted and recorded, and a 3-instalment card payment then covers the
    // full 100.
    ASSERT_TRUE(figures.addPayment(pix, "0"));
    EXPECT_EQ(figures.payments().back().amount, 0.0);
    ASSERT_TRUE(figures.addPayment(card, "100,00", "3"));
    EXPECT_EQ(figures.payments().back().parcels, "3");
    ASSERT_TRUE(figures.canFinish());
    // Removing index 1, the card, leaves only the zero payment, so 100 is due again and the field
    // refills with it; index 4 is out of range and returns false.
    ASSERT_TRUE(figures.removePayment(1));
    EXPECT_EQ(line(figures, "A PAGAR"), money("100,00"));
    EXPECT_FALSE(figures.canFinish());
    EXPECT_EQ(figures.amountFieldText(), "100,00");
    EXPECT_EQ(figures.paymentLines().size(), 1u);
    EXPECT_FALSE(figures.removePayment(4));
    EXPECT_FALSE(figures.addPayment(PaymentMethod{.name = "PIX"}, "1,00")) << "a method without id";
    EXPECT_TRUE(figures.addPayment(pix, "abc")) << "an amount that is not a number counts as 0";
    EXPECT_EQ(figures.payments().back().amount, 0.0);
}

TEST(PaymentFigures, ACardPaymentCarriesItsBrandAndNsuAndShowsItsInstalments) {
    // After 50 in cash 100 remain; addCardPayment turns creditId 42 into card_brand_id 42 and
    // keeps parcelCount and nsu.
    PaymentFigures figures(rowsOf({{150, 0}}));
    ASSERT_TRUE(figures.addPayment(cash, "50,00"));
    const PaymentDetails visa{.creditId = "42",
                              .parcelCount = "3",
                              .parcelValue = "33.33",
                              .nsu = "004512",
                              .brandName = "Visa"};
    ASSERT_TRUE(figures.addCardPayment(card, "100,00", visa));
    const PaymentEntry& entry = figures.payments().back();
    EXPECT_EQ(entry.parcels, "3");
    EXPECT_EQ(entry.card_brand_id, 42);
    EXPECT_EQ(entry.nsu, "004512");
    // paymentNotes has one string per payment in payment order: empty for cash, and the instalment
    // count with x and the brand name for a card.
    EXPECT_EQ(figures.paymentNotes(), (std::vector<std::string>{"", "3x Visa"}));
    EXPECT_FALSE(figures.payments().front().card_brand_id) << "cash carries no brand";

    // The note follows its payment when another one is removed.
    ASSERT_TRUE(figures.removePayment(0));
    EXPECT_EQ(figures.paymentNotes(), (std::vector<std::string>{"3x Visa"}));

    // A brand id that is not a number adds nothing; nor does an amount the card cannot take.
    PaymentFigures other(rowsOf({{10, 0}}));
    PaymentDetails odd = visa;
    odd.creditId = "4x";
    EXPECT_FALSE(other.addCardPayment(card, "10,00", odd));
    EXPECT_FALSE(other.addCardPayment(card, "11,00", visa)) << "only cash takes more than is due";
    // A refused card payment leaves neither a payment nor a note behind.
    EXPECT_TRUE(other.payments().empty());
    EXPECT_TRUE(other.paymentNotes().empty());
    // Without a brand name the note is just the count followed by x.
    EXPECT_EQ(cardPaymentNote({.parcelCount = "1"}), "1x");
}

TEST(PaymentFigures, TheGeneralDiscountReplacesTheOneInForceAndKeepsThePayments) {
    // With 50 of 100 paid, a general discount of 10 lowers TOTAL to 90 and A PAGAR to 40, and the
    // payment already made stays as it was.
    PaymentFigures figures(rowsOf({{100, 0}}));
    ASSERT_TRUE(figures.addPayment(pix, "50,00"));
    ASSERT_TRUE(figures.canChangeGeneralDiscount());
    ASSERT_TRUE(figures.applyGeneralDiscount(10));
    EXPECT_EQ(line(figures, "TOTAL"), money("90,00"));
    EXPECT_EQ(line(figures, "PAGO"), money("50,00"));
    EXPECT_EQ(line(figures, "A PAGAR"), money("40,00"));
    EXPECT_EQ(figures.amountFieldText(), "40,00");

    // After a discount of 30, generalDiscountMaximum reports 70, what is still due; 70,01 and
    // negative values are refused, and 50 is accepted.
    PaymentFigures replaced(rowsOf({{100, 0}}));
    ASSERT_TRUE(replaced.applyGeneralDiscount(30));
    EXPECT_DOUBLE_EQ(replaced.generalDiscountMaximum(), 70.0);
    EXPECT_FALSE(replaced.applyGeneralDiscount(70.01));
    EXPECT_FALSE(replaced.applyGeneralDiscount(-1));
    ASSERT_TRUE(replaced.applyGeneralDiscount(50));
    EXPECT_DOUBLE_EQ(replaced.total(), 50.0) << "50 replaces 30, it is not added to it";
    EXPECT_EQ(line(replaced, "DESCONTO GERAL"), money("50,00"));
}

TEST(PaymentFigures, TheGeneralDiscountNeverExceedsWhatIsStillDue) {
    // Half paid by card: a general discount above the other half would make change on a card
    // and post payments beyond the sale's total.
    PaymentFigures figures(rowsOf({{100, 0}}));
    // With 50 paid by card the maximum is the remaining 50; exactly 50 makes TOTAL 50 and the due
    // 0 with no change, so the card never pays more than the sale.
    ASSERT_TRUE(figures.addPayment(card, "50,00", "1"));
    EXPECT_DOUBLE_EQ(figures.generalDiscountMaximum(), 50.0);
    EXPECT_FALSE(figures.applyGeneralDiscount(80));
    EXPECT_FALSE(figures.applyGeneralDiscount(50.01));
    EXPECT_EQ(line(figures, "TROCO"), "(absent)");
    ASSERT_TRUE(figures.applyGeneralDiscount(50));
    EXPECT_EQ(line(figures, "TOTAL"), money("50,00"));
    EXPECT_EQ(line(figures, "A PAGAR"), money("0,00"));
    EXPECT_EQ(line(figures, "TROCO"), "(absent)");
    EXPECT_TRUE(figures.canFinish());
    EXPECT_FALSE(figures.canChangeGeneralDiscount()) << "nothing is due any more";
    EXPECT_DOUBLE_EQ(figures.amounts().total, 50.0) << "the payments posted equal the total";

    // Cash above the due is change; once there is change no discount can be given.
    PaymentFigures cash80(rowsOf({{80, 0}}));
    // Cash of 100 on 80 leaves 20 change, after which a discount can neither be allowed nor
    // applied.
    ASSERT_TRUE(cash80.addPayment(cash, "100,00"));
    EXPECT_FALSE(cash80.canChangeGeneralDiscount());
    EXPECT_FALSE(cash80.applyGeneralDiscount(10));
    EXPECT_EQ(line(cash80, "TROCO"), money("20,00"));
}

TEST(PaymentFigures, ThePostedSaleCarriesBothDiscountsAndWhatIsDue) {
    // Rows of 60 with 5 off and of 40: SUBTOTAL counts the gross 100, DESCONTO NOS ITENS is 5, and
    // the general discount of 10 leaves 85, paid in full by PIX.
    const std::vector<CartRow> rows = rowsOf({{60, 5}, {40, 0}});
    PaymentFigures figures(rows);
    ASSERT_TRUE(figures.applyGeneralDiscount(10));
    ASSERT_TRUE(figures.addPayment(pix, "85,00"));
    ASSERT_TRUE(figures.canFinish());
    // With both discounts in force the summary has six lines.
    EXPECT_EQ(figures.summary().size(), 6u);
    EXPECT_EQ(line(figures, "SUBTOTAL"), money("100,00"));
    EXPECT_EQ(line(figures, "DESCONTO NOS ITENS"), money("5,00"));

    // withAmounts joins the header ids to figures.amounts(), and postSalesBody combines that
    // header with the rows and payments into a JSON body, giving a result that is checked as a
    // boolean before use.
    const SaleHeader header =
        withAmounts({.customer_id = 9, .cashier_id = 77, .salesman_id = 4}, figures.amounts());
    auto body = postSalesBody(header, rows, figures.payments());
    ASSERT_TRUE(body);
    // A double dumps as 100.0, so these comparisons pin the JSON number form as well as the value.
    EXPECT_EQ((*body)["subtotal"].dump(), "100.0");
    EXPECT_EQ((*body)["discount"].dump(), "15.0") << "item discounts + general discount";
    EXPECT_EQ((*body)["total"].dump(), "85.0") << "what the payments cover";
    EXPECT_EQ((*body)["sale_payments"][0]["amount"].dump(), "85.0");

    // A weighed row: its value is rounded to the cent once, and the subtotal is that value.
    CartRow weighed{.quantity = 0.355, .amount = 89.9, .item_id = 5, .item_type = "Product"};
    // 0.355 × 89.9 = 31.9145, which rounds once to 31.91, the value the field, the subtotal and
    // the total all share.
    weighed.subtotal = weighed.quantity * weighed.amount;
    PaymentFigures scale({weighed});
    EXPECT_EQ(scale.amountFieldText(), "31,91");
    const SaleHeader scaled = withAmounts({}, scale.amounts());
    EXPECT_EQ(scaled.subtotal, 31.91);
    EXPECT_EQ(scaled.total, 31.91);
}

TEST(PaymentFigures, DisplayLinesOfPayments) {
    // The title is padded with spaces or cut to 20 characters, here 17 plus 3 spaces, and the
    // amount is right-aligned in 10 characters after R$ with a dot; paymentLineParts reads the
    // title back and gives the amount with a comma.
    const std::string text = paymentLineText("Cartão de Crédito", "100,00");
    EXPECT_EQ(text, "Cartão de Crédito   R$    100.00          ");
    EXPECT_EQ(paymentLineParts(text), (PaymentLineParts{"Cartão de Crédito", "R$    100,00"}));
    const std::string longName = paymentLineText("Vale Alimentação Empresarial", "7");
    EXPECT_EQ(longName, "Vale Alimentação EmpR$         7          ");
    EXPECT_EQ(paymentLineParts(longName).title, "Vale Alimentação Emp");
}

TEST(CardDialog, InstalmentsBrandOrderAndConfirmation) {
    // Instalments stay between 1 and 12: down from 1 stays 1, up from 12 stays 12, and up from 3
    // gives 4.
    EXPECT_EQ(instalmentDown(1), 1);
    EXPECT_EQ(instalmentUp(12), 12);
    EXPECT_EQ(instalmentUp(3), 4);
    // 100.00 over 3 instalments gives 33,33 each; empty text counts as 0.
    EXPECT_EQ(instalmentValueText("100.00", 3), "Valor da parcela: R$33,33");
    EXPECT_EQ(instalmentValueText("", 3), "Valor da parcela: R$0,00");
    EXPECT_EQ(amountToPayText("150"), "Valor a ser pago: R$\xC2\xA0"
                                      "150,00");

    // A brand with an id yields creditId 42, the count, the value 33.33 with a dot and the brand
    // name. A missing brand is refused with a message, and a brand without an id is refused too.
    auto details = confirmCard("100.00", 3, CardBrand{.id = 42, .name = "Visa"}, "");
    ASSERT_TRUE(details);
    EXPECT_EQ(*details, (PaymentDetails{"42", "3", "33.33", "", "Visa"}));
    EXPECT_EQ(confirmCard("100.00", 3, std::nullopt, "123").error(),
              "Selecione uma bandeira válida!");
    EXPECT_FALSE(confirmCard("100.00", 1, CardBrand{.name = "Sem id"}, ""));

    auto brands = [](int count) {
        std::vector<CardBrand> list;
        for (int id = 1; id <= count; ++id) {
            list.push_back(CardBrand{.id = id});
        }
        return list;
    };
    auto ids = [](const std::vector<CardBrand>& list) {
        std::vector<std::int64_t> out;
        for (const CardBrand& credit : list) {
            out.push_back(*credit.id);
        }
        return out;
    };
    // orderedBrands puts ids 8, 6, 3, 4, 5, 2, 1, 7 first and skips the ones not present, so three
    // brands give 3, 2, 1; the rest follow in their given order.
    EXPECT_EQ(ids(orderedBrands(brands(8))), (std::vector<std::int64_t>{8, 6, 3, 4, 5, 2, 1, 7}));
    EXPECT_EQ(ids(orderedBrands(brands(3))), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(ids(orderedBrands(brands(10))),
              (std::vector<std::int64_t>{8, 6, 3, 4, 5, 2, 1, 7, 9, 10}))
        << "brands beyond the eighth are shown after the others";
    EXPECT_TRUE(orderedBrands({}).empty());
}

TEST(DiscountDialog, TheLimitIsInclusiveToTheCent) {
    // The field text has a comma and two decimals and no thousands separator.
    EXPECT_EQ(discountFieldText(0), "0,00");
    EXPECT_EQ(discountFieldText(1234.5), "1234,50");
    struct Case {
        const char* typed;
        double maximum;
        bool valid;
    };
    // The limit is compared to the cent: 90,00 passes at 90 and 90,01 fails. 3 × 33.33 counts as
    // 99,99 whatever error the double product carries. Empty and unreadable text count as 0 and
    // pass.
    const Case cases[] = {
        {"90,00", 90, true},
        {"90,01", 90, false},
        {"", 90, true},
        {"abc", 90, true},
        {"0,00", 0, true},
        {"99,99", 3 * 33.33, true},
        {"100,00", 3 * 33.33, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDiscountWithinLimit(c.typed, c.maximum), c.valid) << c.typed;
        // The message is empty exactly when the typed discount is within the limit.
        EXPECT_EQ(discountLimitMessage(c.typed, c.maximum).empty(), c.valid) << c.typed;
    }
    EXPECT_EQ(discountLimitMessage("100,00", 3 * 33.33),
              "O desconto passa do valor máximo de R$\u00a099,99.");
    EXPECT_EQ(discountLimitMessage("0,01", 0), "O desconto passa do valor máximo de R$\u00a00,00.");
    // Empty text reads as 0, and a single digit after the comma is read as tenths.
    EXPECT_EQ(readDiscountAmount(""), 0.0);
    EXPECT_EQ(readDiscountAmount("12,5"), 12.5);
}
