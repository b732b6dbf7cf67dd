// The barcode path of the sale screen against the sandbox: scanned codes add and merge, weighed
// products ask their weight, unknown and unreadable codes leave the cart alone, and the reader
// never takes what a person types into a dialog's field.
#include "app/navigation/warning_dialog.h"
#include "app/views/sale/barcode_dialog.h"
#include "app/views/sale/barcode_reader.h"
#include "app/views/sale/product_search_dialog.h"
#include "app/views/sale/sale_bottom_bar.h"
#include "app/views/sale/weight_dialog.h"
#include "app/views/shell/shell_screens.h"
#include "sale_screen_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::ShellPosition;

TEST(SaleBarcode, AScannedDemoCodeAddsItsProductAndASecondScanMerges) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    scanCode(harness, clock, kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    EXPECT_EQ(rowAt(page, 0).name, "Shampoo Hidratante 300ml");
    EXPECT_EQ(rowAt(page, 0).item_type, "Product");
    // The stock figure of the answer, as the catalogue shows it too.
    const auto shampoo = std::find_if(page->cardProducts().begin(), page->cardProducts().end(),
                                      [](const auto& item) { return item.id == 1001; });
    ASSERT_NE(shampoo, page->cardProducts().end());
    EXPECT_EQ(rowAt(page, 0).available, shampoo->available.value_or(-1));
    // The code is shown in place of the button for 5 seconds.
    EXPECT_EQ(page->bottomBar()->codeText(), "CÓDIGO: " + kShampooCode);
    EXPECT_TRUE(page->bottomBar()->codeTimer()->isActive());
    EXPECT_EQ(page->bottomBar()->codeTimer()->interval(), 5000);
    const auto request = harness.http.matching("get_product_by_barcode").back();
    EXPECT_NE(request.url.find("barcode=" + kShampooCode.toStdString()), std::string::npos);

    scanCode(harness, clock, kShampooCode);
    ASSERT_TRUE(waitFor([&] { return rowAt(page, 0).quantity == 2; }));
    EXPECT_EQ(page->cartModel()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(rowAt(page, 0).subtotal, 79.8);
    EXPECT_EQ(page->people()->totalText(), QString::fromUtf8("R$\u00a079,80"));
    EXPECT_EQ(page->table()->selectedRow(), 0) << "the row that changed is selected";
}

TEST(SaleBarcode, AWeighedProductAsksItsWeightAndNeverMerges) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    for (const char* typed : {"250", "500"}) {
        scanCode(harness, clock, kCoffeeCode);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<WeightDialog>() != nullptr; }));
        auto* weight = harness.topDialog<WeightDialog>();
        EXPECT_EQ(weight->field()->text(), "1,000");
        ASSERT_TRUE(waitFor([&] { return weight->field()->selectedText() == "1,000"; }));
        // Typed by a person into the weight field: 0,002, 0,025, 0,250 (the first digit replaces
        // 1,000).
        typeKeys(harness, clock, QString::fromLatin1(typed), 150);
        const QString shown = QStringLiteral("0,%1").arg(QLatin1String(typed));
        ASSERT_TRUE(waitFor([&] { return weight->field()->text() == shown; }))
            << weight->field()->text().toStdString();
        QTest::mouseClick(weight->confirmButton(), Qt::LeftButton);
        settle();
    }
    ASSERT_EQ(page->cartModel()->rowCount(), 2) << "every weighing is a row of its own";
    EXPECT_DOUBLE_EQ(rowAt(page, 0).quantity, 0.25);
    EXPECT_DOUBLE_EQ(rowAt(page, 1).quantity, 0.5);
    EXPECT_TRUE(rowAt(page, 1).isWeighed());
    EXPECT_TRUE(page->cartModel()->index(1, 0).data(CartTableModel::WeighedRole).toBool());
    EXPECT_TRUE(page->table()->buttonRect(1, CartButton::Plus).isEmpty())
        << "a weighed row has no quantity buttons";

    // FECHAR adds nothing.
    scanCode(harness, clock, kCoffeeCode);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<WeightDialog>() != nullptr; }));
    QTest::mouseClick(harness.topDialog<WeightDialog>()->closeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->cartModel()->rowCount(), 2);
}

TEST(SaleBarcode, UnknownOrUnreadableCodesShowTheDialogAndLeaveTheCartAlone) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    scanCode(harness, clock, kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    const auto cartBefore = page->cartModel()->cart().rows();

    const auto expectRefused = [&](const char* what) {
        const auto before = barcodeRequests(harness);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<WarningDialog>() != nullptr; })) << what;
        EXPECT_EQ(harness.topDialog<WarningDialog>()->text(),
                  "Código de barras inválido, tente novamente!")
            << what;
        EXPECT_EQ(page->cartModel()->cart().rows(), cartBefore) << what;
        EXPECT_EQ(barcodeRequests(harness), before) << what;
        harness.navigator().pop();
        settle();
    };
    // Unknown to the backend: asked, refused.
    const auto asked = barcodeRequests(harness);
    scanCode(harness, clock, QStringLiteral("7890000000000"));
    ASSERT_TRUE(waitFor([&] { return barcodeRequests(harness) == asked + 1; }));
    expectRefused("unknown code");
    // Not a whole number, or nothing at all: refused without a request.
    scanCode(harness, clock, QStringLiteral("ABC-123"));
    expectRefused("letters");
    pressKey(harness, clock, Qt::Key_Return, QStringLiteral("\r"));
    expectRefused("an empty Enter on the screen");
    page->openCodeDialog();
    auto* code = harness.topDialog<BarcodeDialog>();
    ASSERT_NE(code, nullptr);
    code->field()->setText(QStringLiteral("12.5"));
    QTest::mouseClick(code->confirmButton(), Qt::LeftButton);
    expectRefused("a decimal typed in the code dialog");
    EXPECT_EQ(barcodeRequests(harness), asked + 1);
}

TEST(SaleBarcode, TheCodeDialogAsksForAValueAndLooksTheTypedCodeUp) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    pressKey(harness, clock, Qt::Key_F6);
    QPointer<BarcodeDialog> code = harness.topDialog<BarcodeDialog>();
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(waitFor([&] { return code->field()->hasFocus(); }));
    QTest::mouseClick(code->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(code->message()->isVisible());
    EXPECT_EQ(code->message()->text(), "Por favor, insira um valor");
    EXPECT_FALSE(code->isFinished());
    // A scanner read into the code dialog's own field is the field's: its Enter confirms.
    scanCode(harness, clock, kConditionerCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    EXPECT_TRUE(isClosed(code));
    EXPECT_EQ(rowAt(page, 0).name, "Condicionador Reparador 300ml");
    EXPECT_EQ(page->bottomBar()->codeText(), "CÓDIGO: " + kConditionerCode);
}

TEST(SaleBarcode, TheScannerNeverTakesWhatAPersonTypesIntoADialogField) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    pressKey(harness, clock, Qt::Key_F2);
    QPointer<ProductSearchDialog> search = harness.topDialog<ProductSearchDialog>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(waitFor([&] { return search->searchField()->hasFocus(); }));

    // A person: characters a tenth of a second apart, then an Enter. All of it reaches the field;
    // the last character once the reader is sure no burst follows.
    typeKeys(harness, clock, QStringLiteral("gel"), 110);
    ASSERT_TRUE(waitFor([&] { return search->searchField()->text() == "gel"; }));
    // Even a fast typist's pair of keys (rollover) and digits are typing, not a code.
    typeKeys(harness, clock, QStringLiteral(" 25"), 12);
    ASSERT_TRUE(waitFor([&] { return search->searchField()->text() == "gel 25"; }));
    EXPECT_EQ(barcodeRequests(harness), 0u);
    EXPECT_EQ(page->reader()->heldCount(), 0u);

    // A scanner burst into the same field: the code is looked up, the field keeps its text.
    scanCode(harness, clock, kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));
    EXPECT_EQ(search->searchField()->text(), "gel 25");
    ASSERT_FALSE(isClosed(search)) << "the scanner's Enter went to the reader";
    EXPECT_EQ(barcodeRequests(harness), 1u);

    // Editing keys pass at once, and with them whatever was held.
    typeKeys(harness, clock, QStringLiteral("x"), 5);
    pressKey(harness, clock, Qt::Key_Backspace);
    EXPECT_EQ(search->searchField()->text(), "gel 25");
}

TEST(SaleBarcode, OnlyAVisibleSaleScreenReadsTheScannerAndTheCartSurvivesAGlance) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    KeyClock clock;
    scanCode(harness, clock, kShampooCode);
    ASSERT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 1; }));

    auto* home = harness.homePage();
    home->openScreenAt(pdv::core::toInt(ShellPosition::Customers));
    settle();
    ASSERT_FALSE(page->isVisible());
    EXPECT_FALSE(page->reader()->isListening());
    const auto before = barcodeRequests(harness);
    scanCode(harness, clock, kConditionerCode);
    settle();
    QTest::qWait(100);
    EXPECT_EQ(barcodeRequests(harness), before) << "a hidden sale screen reads nothing";

    home->openScreenAt(pdv::core::toInt(ShellPosition::NewSale));
    settle();
    ASSERT_EQ(home->currentScreen(), page);
    EXPECT_EQ(page->cartModel()->rowCount(), 1) << "the cart in progress is kept";
    scanCode(harness, clock, kConditionerCode);
    EXPECT_TRUE(waitFor([&] { return page->cartModel()->rowCount() == 2; }));
}
