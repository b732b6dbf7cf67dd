// A sale rung up from the keyboard alone, every keystroke sent where the focus is: scan, search,
// quantities, professional, discount, removal question, and the payment gate.
#include "app/navigation/warning_dialog.h"
#include "app/views/sale/discount_dialog.h"
#include "app/views/sale/key_cap_button.h"
#include "app/views/sale/product_search_dialog.h"
#include "app/views/sale/products_list_view.h"
#include "app/views/sale/professional_picker.h"
#include "app/views/sale/remove_item_dialog.h"
#include "sale_screen_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

// sendKey delivers each event to whichever widget has the focus at that moment, so every step
// waits for the focus to land before it presses the next key.
TEST(SaleKeyboard, AWholeSaleFromScanToThePaymentGateWithoutTheMouse) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    harness.navigator().popToFirst(); // the open-register dialog, when the unit has none open
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }))
        << "the focus starts where the scanner types";
    // The timestamps come from this clock, not from wall time. The scan below spaces keys 3 ms
    // apart, and typed text uses 90–120 ms gaps.
    KeyClock clock;

    // Scan.
    scanCode(harness, clock, kShampooCode);
    // The scanned code adds one row, the shampoo at quantity 1.
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));

    // F2: search, choose 2 of the first entry, add it.
    pressKey(harness, clock, Qt::Key_F2);
    QPointer<ProductSearchDialog> search = harness.topDialog<ProductSearchDialog>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitFor([&] { return focused(harness) == search->searchField(); }));
    // The 90 ms gaps make the text arrive as a person's typing rather than as a scanner burst.
    typeKeys(harness, clock, QStringLiteral("corte"), 90);
    ASSERT_TRUE(waitFor([&] { return search->list()->productsModel()->rowCount() > 0; }));
    // Down moves the focus from the search field into the list.
    pressKey(harness, clock, Qt::Key_Down);
    EXPECT_EQ(focused(harness), search->list());
    // The name is read now because the dialog closes once the entry is added.
    const auto first = search->list()->productsModel()->itemAt(0)->name.value_or("");
    // Plus raises the chosen quantity from 1 to 2, and Enter adds that entry.
    pressKey(harness, clock, Qt::Key_Plus, QStringLiteral("+"));
    pressKey(harness, clock, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(isClosed(search));
    ASSERT_EQ(page->cartModel()->rowCount(), 2);
    EXPECT_EQ(rowAt(page, 1).name, first);
    EXPECT_EQ(rowAt(page, 1).quantity, 2);
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }))
        << "the focus comes back to the table";

    // F4: the second professional of the list.
    pressKey(harness, clock, Qt::Key_F4);
    auto* picker = harness.topDialog<ProfessionalPicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return picker->model()->rowCount() > 1; }));
    ASSERT_TRUE(waitFor([&] { return focused(harness) == picker->view(); }));
    // Right moves the current tile from the first professional to the second.
    pressKey(harness, clock, Qt::Key_Right);
    const auto* current = picker->model()->professionalAt(picker->view()->currentIndex().row());
    ASSERT_NE(current, nullptr);
    const auto chosen = current->id; // the picker goes once it is closed
    pressKey(harness, clock, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(page->professionalId(), chosen);

    // Arrows and the quantity keys on the table.
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    pressKey(harness, clock, Qt::Key_Up);
    EXPECT_EQ(page->table()->selectedRow(), 0);
    // Row 0 is at quantity 1 from the scan. Two pluses bring it to 3 and the minus brings it back
    // to 2.
    pressKey(harness, clock, Qt::Key_Plus, QStringLiteral("+"));
    pressKey(harness, clock, Qt::Key_Plus, QStringLiteral("+"));
    pressKey(harness, clock, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(rowAt(page, 0).quantity, 2);

    // F7: the item discount, typed and confirmed with Enter.
    pressKey(harness, clock, Qt::Key_F7);
    QPointer<DiscountDialog> discount = harness.topDialog<DiscountDialog>();
    ASSERT_NE(discount, nullptr);
    // The discount opens with 0,00 selected, so the typed digits replace it.
    ASSERT_TRUE(waitFor([&] { return discount->amountField()->selectedText() == "0,00"; }));
    // The digits "500" fill from the cents and give 5,00.
    typeKeys(harness, clock, QStringLiteral("500"), 120);
    ASSERT_TRUE(waitFor([&] { return discount->amountField()->text() == "5,00"; }));
    pressKey(harness, clock, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(isClosed(discount));
    EXPECT_DOUBLE_EQ(rowAt(page, 0).discount, 5.0);

    // Delete asks; Escape closes the question and keeps the row.
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    // Delete asks about the selected row 0, the scanned shampoo.
    pressKey(harness, clock, Qt::Key_Delete);
    QPointer<RemoveItemDialog> question = harness.topDialog<RemoveItemDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "Deseja remover Shampoo Hidratante 300ml da lista de compras?");
    pressKey(harness, clock, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(isClosed(question));
    EXPECT_EQ(page->cartModel()->rowCount(), 2);

    // F10: the payment gate. The demo cashier has no register open.
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    // With a product in the cart and no register open, F10 shows the "Caixa" warning instead of
    // payment.
    pressKey(harness, clock, Qt::Key_F10);
    auto* gate = harness.topDialog<WarningDialog>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->title(), "Caixa");
    pressKey(harness, clock, Qt::Key_Escape);
    settle();
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
}

// F6 opens the code dialog. While it is open, F2 must not open a search on top of it.
TEST(SaleKeyboard, FunctionKeysDoNothingUnderADialogAndTheKeysAreShownOnScreen) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    harness.navigator().popToFirst();
    ASSERT_TRUE(waitFor([&] { return focused(harness) == page->table(); }));
    KeyClock clock;
    pressKey(harness, clock, Qt::Key_F6);
    ASSERT_EQ(harness.navigator().dialogCount(), 1);
    pressKey(harness, clock, Qt::Key_F2);
    EXPECT_EQ(harness.navigator().dialogCount(), 1) << "F2 under the code dialog opens nothing";
    pressKey(harness, clock, Qt::Key_Escape);
    settle();
    EXPECT_EQ(harness.navigator().dialogCount(), 0);

    auto* bar = page->bottomBar();
    // Each key-cap button must report its key, and its tooltip must end with that key in
    // parentheses, such as "(F2)".
    const std::pair<KeyCapButton*, QString> keys[] = {
        {bar->searchButton(), "F2"},       {bar->customerButton(), "F3"},
        {bar->professionalButton(), "F4"}, {bar->codeButton(), "F6"},
        {bar->positionButton(), "F8"},     {page->paymentButton(), "F10"}};
    for (const auto& [button, key] : keys) {
        EXPECT_EQ(button->key(), key);
        EXPECT_TRUE(button->toolTip().endsWith("(" + key + ")")) << button->toolTip().toStdString();
    }
    EXPECT_EQ(bar->codeButton()->text(), "INSERIR CÓDIGO");
    EXPECT_EQ(page->paymentButton()->text(), "Realizar Pagamento");
}
