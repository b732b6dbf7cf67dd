/*
 * Checks the rules for what follows a stored sale. These cover which post-sale step and fiscal
 * issue path a company's settings choose, and the texts of the post-sale dialog. They also cover
 * when a SAT reply counts as an issued CFe, when a cancellation goes first to the device, and when
 * a stored sale matches the draft it was posted from. Each rule is a free function over Company,
 * Sale, SaleDraft or the reply JSON, so the cases feed in plain values and compare the results.
 */
#include "core/sale/sale_completion.h"
#include "core/sale/sale_draft.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

TEST(SaleCompletion, ThePostSaleStepAndItsButtonsFollowTheUnit) {
    struct Case {
        std::optional<bool> autoIssue;
        PostSaleStep step;
    };
    // autoIssue has three states: true issues at once, false asks the operator, and unset only
    // returns.
    for (const Case& c :
         {Case{true, PostSaleStep::IssueAtOnce}, Case{std::nullopt, PostSaleStep::ReturnOnly},
          Case{false, PostSaleStep::AskOperator}}) {
        EXPECT_EQ(postSaleStep(Company{.autoIssue = c.autoIssue}), c.step);
    }
    // A filled stateTaxId is what offers fiscal issue. isUsingSat is optional too: left unset, it
    // picks no way at all rather than the backend.
    EXPECT_TRUE(offersFiscalIssue(Company{.stateTaxId = "110042490114"}));
    EXPECT_FALSE(offersFiscalIssue(Company{}));
    EXPECT_EQ(fiscalIssueWay(Company{.isUsingSat = true}), FiscalIssueWay::SatDevice);
    EXPECT_EQ(fiscalIssueWay(Company{.isUsingSat = false}), FiscalIssueWay::Backend);
    EXPECT_EQ(fiscalIssueWay(Company{}), FiscalIssueWay::None);
}

TEST(SaleCompletion, ThePostSaleDialogShowsTheNumberAndOnlyRealChange) {
    EXPECT_EQ(postSaleNumberText(1234), "Venda nº 1234");
    EXPECT_EQ(postSaleNumberText(0), "") << "an id not known is not shown as 0";
    // The amount is written with '.' between thousands and ',' before the cents. No amount, or one
    // below a cent, gives an empty text instead of zero.
    EXPECT_EQ(postSaleChangeText(20.0), "Troco: R$\xC2\xA0"
                                        "20,00");
    EXPECT_EQ(postSaleChangeText(1234.5), "Troco: R$\xC2\xA0"
                                          "1.234,50");
    EXPECT_EQ(postSaleChangeText(std::nullopt), "");
    EXPECT_EQ(postSaleChangeText(0.004), "") << "less than a cent is no change";

    // The change is the payment dialog's own "TROCO", carried by the draft.
    PaymentFigures figures(
        {{.quantity = 1, .amount = 80, .item_id = 1, .item_type = "Product", .subtotal = 80}});
    ASSERT_TRUE(figures.addPayment({.id = 1, .name = "Dinheiro"}, "100,00"));
    // The draft's change is the overpayment, 100,00 − 80,00 = 20.0. An exact payment leaves it
    // empty, not 0.
    EXPECT_EQ(saleDraft(figures, {}, std::nullopt, 1, 2).change, 20.0);
    PaymentFigures exact(
        {{.quantity = 1, .amount = 80, .item_id = 1, .item_type = "Product", .subtotal = 80}});
    ASSERT_TRUE(exact.addPayment({.id = 1, .name = "Dinheiro"}, "80,00"));
    EXPECT_FALSE(saleDraft(exact, {}, std::nullopt, 1, 2).change);
}

TEST(SaleCompletion, AnIssuedCfeHasAnArchiveLongerThanAHundredCharacters) {
    SatReply reply = Json::object();
    // The archive must be longer than 100 characters: a missing key and exactly 100 both fail,
    // while 101 passes.
    EXPECT_FALSE(isIssuedCfe(reply));
    reply["arquivoCFeBase64"] = std::string(100, 'A');
    EXPECT_FALSE(isIssuedCfe(reply));
    reply["arquivoCFeBase64"] = std::string(101, 'A');
    EXPECT_TRUE(isIssuedCfe(reply));

    const std::string digits = "35261208427847000169590009000000010000011234";
    // accessKeyFromChave drops the CFe prefix, and the prefix alone leaves an empty key.
    EXPECT_EQ(accessKeyFromChave("CFe" + digits), digits);
    EXPECT_EQ(accessKeyFromChave("CFe"), "");
}

TEST(SaleCompletion, ACancellationGoesToTheDeviceOnlyWithinItsWindow) {
    const Company sat{.isUsingSat = true};
    Sale issued;
    issued.saleItems = {SaleItem{.itemType = "Product"}};
    const std::int64_t emission = 1'800'000'000;
    const std::int64_t tenMinutes = emission + 600;
    const std::int64_t fourHours = emission + 4 * 3600;

    // The window is half-open. One second before emission + deviceCancelWindowSeconds still goes
    // to the device; the bound itself does not.
    EXPECT_TRUE(cancelsOnDeviceFirst(sat, issued, emission, tenMinutes));
    EXPECT_TRUE(
        cancelsOnDeviceFirst(sat, issued, emission, emission + deviceCancelWindowSeconds - 1));
    EXPECT_FALSE(cancelsOnDeviceFirst(sat, issued, emission, emission + deviceCancelWindowSeconds));
    EXPECT_FALSE(cancelsOnDeviceFirst(sat, issued, emission, fourHours));
    // Each of these removes one condition: a company not on SAT, no emission time, a sale of
    // services only, or a sale already cancelled.
    EXPECT_FALSE(cancelsOnDeviceFirst(Company{.isUsingSat = false}, issued, emission, tenMinutes));
    EXPECT_FALSE(cancelsOnDeviceFirst(sat, issued, std::nullopt, tenMinutes)) << "never issued";
    Sale services;
    services.saleItems = {SaleItem{.itemType = "Service"}};
    EXPECT_FALSE(cancelsOnDeviceFirst(sat, services, emission, tenMinutes));
    Sale cancelled = issued;
    cancelled.canceledAt = DateTime{};
    EXPECT_FALSE(cancelsOnDeviceFirst(sat, cancelled, emission, tenMinutes));

    // Ties the emission constant to a UTC calendar time, so epochSecondsOfUtc and the window count
    // the same seconds.
    EXPECT_EQ(
        epochSecondsOfUtc(DateTime{
            .year = 2027, .month = 1, .day = 15, .hour = 8, .minute = 0, .second = 0, .utc = true}),
        1'800'000'000);
}

TEST(SaleDraft, ASaleLooksLikeTheDraftOnlyWithTheSameRegisterPeopleTotalAndLines) {
    const std::vector<CartRow> rows = {
        {.quantity = 2, .amount = 39.9, .item_id = 1001, .item_type = "Product", .subtotal = 79.8},
        {.quantity = 1, .amount = 45, .item_id = 1022, .item_type = "Service", .subtotal = 45}};
    PaymentFigures figures(rows);
    // The lines are 2 × 39.90 + 45.00 = 124.80. The general discount of 4.80 brings the total to
    // 120.00, which the payment of 120,00 covers exactly.
    ASSERT_TRUE(figures.applyGeneralDiscount(4.8));
    ASSERT_TRUE(figures.addPayment(PaymentMethod{.id = 101, .name = "Dinheiro"}, "120,00"));
    // Cashier 9 and salesman 3 are the ids that the stored sale below repeats.
    const SaleDraft draft = saleDraft(figures, rows, std::nullopt, 9, 3);
    EXPECT_DOUBLE_EQ(draft.header.total, 120.0);
    EXPECT_DOUBLE_EQ(draft.header.discount, 4.8);

    Sale stored;
    stored.cashierId = 9;
    stored.salesman = Json{{"id", 3}, {"name", "Ana Souza"}};
    stored.total = 120.0;
    stored.saleItems = {SaleItem{.itemId = 1022, .qty = 1}, SaleItem{.itemId = 1001, .qty = 2}};
    EXPECT_TRUE(looksLikeDraft(stored, draft)) << "lines in any order";

    const auto differs = [&](auto change) {
        Sale other = stored;
        change(other);
        return !looksLikeDraft(other, draft);
    };
    // Each change alters one compared field: the cashier, the salesman id, a customer, the total
    // by one cent, a line's quantity, or a status of DELETED. Any one of them breaks the match.
    EXPECT_TRUE(differs([](Sale& s) { s.cashierId = 8; }));
    EXPECT_TRUE(differs([](Sale& s) { s.salesman = Json{{"id", 4}}; }));
    EXPECT_TRUE(differs([](Sale& s) { s.customerId = 101; }));
    EXPECT_TRUE(differs([](Sale& s) { s.total = 120.01; }));
    EXPECT_TRUE(differs([](Sale& s) { s.saleItems[1].qty = 1; }));
    EXPECT_TRUE(differs([](Sale& s) { s.status = "DELETED"; }));
}

} // namespace
