/*
 * Drives DiscountDialog through its three callbacks, recording in a Calls value the order in which
 * the dialog calls them and the values it passes. The helper builds the dialog, shows it and waits
 * until it is exposed, so that key and mouse events reach a visible widget. retype clears the
 * amount field and then types digits one key at a time. The tests cover the cent-level maximum,
 * the current value shown selected, the order of the callbacks on apply, Enter, and closing
 * without any callback.
 */
#include "app/components/amount_line_edit.h"
#include "app/views/sale/discount_dialog.h"
#include "support/widget_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// No test passes -1 as a discount, so an unchanged -1 shows that the discount callback never ran.
struct Calls {
    QStringList order;
    double discount = -1;
    QString reason;
};

// The callbacks capture calls by reference, so the Calls value must outlive the dialog. Each test
// declares its Calls before the dialog, so the Calls is destroyed after it.
std::unique_ptr<DiscountDialog> discountDialog(Calls& calls, double current, double maximum,
                                               const QString& reason, bool showReason) {
    auto dialog = std::make_unique<DiscountDialog>(
        [&calls](double value) {
            calls.order << "discount";
            calls.discount = value;
        },
        [&calls](int zero) { calls.order << QStringLiteral("apply %1").arg(zero); },
        [&calls](const QString& text) {
            calls.order << "reason";
            calls.reason = text;
        },
        current, maximum, reason, showReason);
    dialog->show();
    // This is an EXPECT, not an ASSERT, so a window that never shows fails the test but still
    // returns the dialog.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

// Types into the amount field as the operator would (each key through the amount rule).
void retype(AmountLineEdit* field, const QString& digits) {
    // Selecting all and pressing Backspace empties the field, so the digits start from nothing. An
    // empty digits string therefore just clears the field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, digits);
}

} // namespace

// Digits fill from the cents: "9999" reads 99,99 and "10000" reads 100,00. The double maximum lies
// just under 99.99, so "9999" is valid only if the dialog compares in whole cents. An empty field
// counts as valid.
TEST(DiscountDialog, AplicarIsEnabledUpToTheMaximumInCents) {
    struct Case {
        QString typed;
        bool valid;
    };
    // The maximum of a row of 3 × 33.33, stored as 99.98999...
    const Case cases[] = {{"9999", true}, {"10000", false}, {"9998", true}, {"", true}};
    Calls calls;
    auto dialog = discountDialog(calls, 0, 3 * 33.33, {}, true);
    // The label shows the maximum rounded to 99,99, with a non-breaking space after R$.
    EXPECT_EQ(dialog->maximumLabel()->text(),
              QString::fromUtf8("Valor Máximo para Desconto: R$\u00a099,99"));
    for (const auto& c : cases) {
        retype(dialog->amountField(), c.typed);
        EXPECT_EQ(dialog->isValid(), c.valid) << c.typed.toStdString();
        EXPECT_EQ(dialog->applyButton()->isEnabled(), c.valid) << c.typed.toStdString();
        // While "Aplicar" is off the dialog says why.
        EXPECT_EQ(dialog->limitMessage(),
                  c.valid ? QString()
                          : QString::fromUtf8("O desconto passa do valor máximo de R$\u00a099,99."))
            << c.typed.toStdString();
    }
}

TEST(DiscountDialog, OpensWithTheCurrentDiscountSelectedAndAppliesInOrder) {
    Calls calls;
    auto dialog = discountDialog(calls, 10, 90, QStringLiteral("cliente fiel"), true);
    // The current value 10 opens as "10,00" and is selected, so typing replaces it rather than
    // appending to it.
    EXPECT_EQ(dialog->amountField()->text(), "10,00");
    ASSERT_TRUE(waitFor([&] { return dialog->amountField()->selectedText() == "10,00"; }));
    EXPECT_EQ(dialog->reasonField()->text(), "cliente fiel");
    // The first digit replaces the whole amount.
    QTest::keyClicks(dialog->amountField(), "1550");
    // The digits "1550" fill from the cents and show as 15,50.
    EXPECT_EQ(dialog->amountField()->text(), "15,50");
    dialog->reasonField()->setText(QStringLiteral("aniversário"));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // The dialog calls the discount callback first, then apply with 0, then reason with the edited
    // text.
    EXPECT_EQ(calls.order, QStringList({"discount", "apply 0", "reason"}));
    EXPECT_DOUBLE_EQ(calls.discount, 15.5);
    EXPECT_EQ(calls.reason, QString::fromUtf8("aniversário"));
    EXPECT_TRUE(dialog->isFinished());
}

TEST(DiscountDialog, WithoutTheReasonFieldTheCurrentReasonComesBackAndFecharCallsNothing) {
    Calls calls;
    auto general = discountDialog(calls, 0, 55.5, QStringLiteral("antes"), false);
    // With showReason false there is no reason field at all.
    EXPECT_EQ(general->reasonField(), nullptr);
    retype(general->amountField(), "500");
    QTest::keyClick(general->amountField(), Qt::Key_Return); // Enter applies
    EXPECT_DOUBLE_EQ(calls.discount, 5.0);
    // With no field to edit, the reason callback receives the reason the dialog was opened with.
    EXPECT_EQ(calls.reason, "antes");

    Calls none;
    auto closed = discountDialog(none, 0, 10, {}, true);
    retype(closed->amountField(), "2000"); // above the maximum: Enter does nothing
    QTest::keyClick(closed->amountField(), Qt::Key_Return);
    // An amount above the maximum leaves the dialog open after Enter.
    EXPECT_FALSE(closed->isFinished());
    QTest::mouseClick(closed->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closed->isFinished());
    // Closing ends the dialog without calling any of the three callbacks.
    EXPECT_TRUE(none.order.isEmpty());
}
