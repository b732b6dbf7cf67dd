// "+" and "−" on a weighed row, with real key events where the focus is: they never add or take
// a kilogram, they open the weight dialog with the row's weight, and only a weight confirmed
// there changes the row.
#include "app/components/amount_line_edit.h"
#include "app/views/sale/weight_dialog.h"
#include "sale_screen_fixture.h"

#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

TEST(WeighedRowKeys, PlusAndMinusOpenTheScaleAndNeverChangeTheWeightThemselves) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    harness.navigator().popToFirst(); // the open-register dialog, when the unit has none open
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    KeyClock clock;

    // 0,355 kg of coffee from the scanner and the weight dialog.
    scanCode(harness, clock, kCoffeeCode);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<WeightDialog>() != nullptr; }));
    typeKeys(harness, clock, QStringLiteral("355"), 90, true);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    EXPECT_DOUBLE_EQ(rowAt(page, 0).quantity, 0.355);
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    page->table()->selectRowAt(0);

    for (const auto& [key, text] : {std::pair{int(Qt::Key_Plus), QStringLiteral("+")},
                                    std::pair{int(Qt::Key_Minus), QStringLiteral("-")}}) {
        pressKey(harness, clock, key, text);
        QPointer<WeightDialog> scale = harness.topDialog<WeightDialog>();
        ASSERT_NE(scale, nullptr) << text.toStdString() << " opens the weight dialog";
        EXPECT_EQ(scale->field()->text(), "0,355") << "with the row's weight";
        pressKey(harness, clock, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return isClosed(scale); }));
        ASSERT_EQ(page->cartModel()->rowCount(), 1) << text.toStdString() << " removes nothing";
        EXPECT_DOUBLE_EQ(rowAt(page, 0).quantity, 0.355) << text.toStdString();
        ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    }

    // The weight typed in the dialog is the row's new weight: 0,350 kg × 89,90 = 31,465 → 31,46.
    pressKey(harness, clock, Qt::Key_Minus, QStringLiteral("-"));
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<WeightDialog>() != nullptr; }));
    // As the dialog shows, its weight is selected, so the first digit typed replaces it.
    ASSERT_TRUE(
        waitFor([&] { return harness.topDialog<WeightDialog>()->field()->hasSelectedText(); }));
    typeKeys(harness, clock, QStringLiteral("350"), 90, true);
    ASSERT_TRUE(waitFor([&] { return rowAt(page, 0).quantity == 0.35; }));
    EXPECT_EQ(page->cartModel()->index(0, CartTableModel::Subtotal).data().toString(),
              QString::fromUtf8("R$\u00a031,46"));
    EXPECT_EQ(page->people()->subtotalText(), QString::fromUtf8("R$\u00a031,46"));
}
