// The card dialog: instalments kept within 1 to 12, the instalment value, a brand asked for,
// and the details handed back once, against the sandbox's brands.
#include "app/navigation/warning_dialog.h"
#include "app/views/payment/card_payment_dialog.h"
#include "sale_flow_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::waitFor;
using CardPaymentDialogTest = SaleFlowTest;

TEST_F(CardPaymentDialogTest, TheCardDialogKeepsItsBoundsAndAsksForABrand) {
    signInTo(kNfceUnit);
    std::vector<core::PaymentDetails> confirmed;
    // The amount is given as dot-decimal text, and the callback records every confirmation, so a
    // count of exactly 1 below shows the details were handed back once.
    auto* card = new CardPaymentDialog(
        context(), QStringLiteral("100.00"),
        [&](const core::PaymentDetails& details) { confirmed.push_back(details); });
    navigator().push(card);
    EXPECT_EQ(card->amountLabel()->text(), "Valor a ser pago: R$\u00A0100,00");
    // The brand buttons fill in asynchronously from the sandbox; eight are expected.
    ASSERT_TRUE(waitFor([&] { return card->brandButtons().size() == 8; }));

    // Pressing down at 1 leaves 1: the lower bound.
    QTest::mouseClick(card->downButton(), Qt::LeftButton);
    EXPECT_EQ(card->instalments(), 1);
    // Fourteen Up presses from 1 would reach 15 without a bound; the count stops at 12, and the up
    // button is disabled there.
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(card, Qt::Key_Up);
    EXPECT_EQ(card->instalments(), 12);
    EXPECT_FALSE(card->upButton()->isEnabled());
    // Stepping down to 3 instalments gives 100,00 / 3 = 33,33 per instalment.
    while (card->instalments() > 3)
        QTest::mouseClick(card->downButton(), Qt::LeftButton);
    EXPECT_EQ(card->instalmentValueLabel()->text(), "Valor da parcela: R$33,33");

    // Confirming with no brand chosen raises the warning and keeps the dialog open with nothing
    // handed back.
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(harness->topDialog<WarningDialog>());
    EXPECT_EQ(harness->topDialog<WarningDialog>()->text(), "Selecione uma bandeira válida!");
    EXPECT_FALSE(card->isFinished());
    harness->topDialog<WarningDialog>()->accept();

    QTest::mouseClick(card->brandButtons()[1], Qt::LeftButton);
    ASSERT_TRUE(card->chosenBrand());
    QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(confirmed.size(), 1u);
    // creditId is the chosen brand's id as text, and the count and value are dot-decimal strings,
    // so 3 × 33.33 is handed over as "3" and "33.33".
    EXPECT_EQ(confirmed[0].creditId, std::to_string(card->chosenBrand()->id.value_or(0)));
    EXPECT_EQ(confirmed[0].parcelCount, "3");
    EXPECT_EQ(confirmed[0].parcelValue, "33.33");
    EXPECT_TRUE(card->isFinished());
}

} // namespace
} // namespace pdv::app::sale_flow_test
