// The products and materials screens against the sandbox: the demo lists, the name filter, the
// adjustment dialog and the new-material dialog with what they send and what the lists show
// afterwards, refusals, and failed loads.
#include "app/components/labelled_field.h"
#include "app/components/load_panel.h"
#include "app/controllers/stock_controller.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "app/views/stock/materials_list_view.h"
#include "app/views/stock/materials_screen.h"
#include "app/views/stock/new_material_dialog.h"
#include "app/views/stock/products_list_view.h"
#include "app/views/stock/products_screen.h"
#include "app/views/stock/stock_adjustment_dialog.h"
#include "core/json.h"
#include "support/app_harness.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::Json;
using pdv::core::MenuEntry;
using Tester = QAbstractItemModelTester;

namespace {

// Opens the side menu, clicks the Stock group and then the chosen entry. The cast gives null when
// the current screen is not a Screen, which every caller checks with ASSERT_NE.
template <class Screen> Screen* openScreen(HomePage* home, MenuEntry entry) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Stock), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(entry), Qt::LeftButton);
    return qobject_cast<Screen*>(home->currentScreen());
}

// A linear scan over column 0 by exact text that returns -1 when no row matches; callers turn that
// into an assertion or a wait condition.
int rowOf(const QAbstractItemModel* model, const QString& name) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (cell(model, row, 0) == name)
            return row;
    return -1;
}

// Counts only the POSTs among the requests matching part, so the GET that reloads a list after a
// save is not counted; each comparison adds 0 or 1.
std::size_t postsTo(const RecordingHttpClient& http, const std::string& part) {
    std::size_t count = 0;
    for (const auto& request : http.matching(part))
        count += request.method == pdv::core::HttpMethod::Post;
    return count;
}

// Sets the text directly, without key events; where a test needs Enter, it sends it separately.
void type(LabelledField* field, const QString& text) {
    field->lineEdit()->setText(text);
}

} // namespace

TEST(ProductsScreen, ListsTheUnitsProductsFiltersByNameAndShowsPictures) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openScreen<stock::ProductsScreen>(home, MenuEntry::Products);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    // Both the list model and the paging proxy over it run under QAbstractItemModelTester in fatal
    // mode, so any broken model contract during loading, filtering or paging aborts the test.
    Tester tester(model, Tester::FailureReportingMode::Fatal);
    Tester pageTester(screen->listView()->table()->pages(), Tester::FailureReportingMode::Fatal);
    // The list loads asynchronously, and reading cells before the panel shows content would see an
    // empty model.
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));

    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Qtd. Disponível");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Qtd. Mínima");
    const int shampoo = rowOf(model, "Shampoo Hidratante 300ml");
    ASSERT_GE(shampoo, 0);
    // The stock in its pt_BR form: a whole figure without decimals, never a decimal point.
    EXPECT_FALSE(cell(model, shampoo, 1).isEmpty());
    EXPECT_FALSE(cell(model, shampoo, 1).contains('.')) << cell(model, shampoo, 1).toStdString();
    EXPECT_EQ(cell(model, shampoo, 2), "-");
    // The price uses a non-breaking space after the currency sign and a comma before the cents.
    EXPECT_EQ(cell(model, shampoo, 3), QString::fromUtf8("R$\u00a039,90"));
    EXPECT_EQ(model->data(model->index(shampoo, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    const int all = model->rowCount();
    EXPECT_GT(all, 0);
    // The range text for the first page of at most 10 rows: with 25 rows it reads 1–10 de 25, and
    // with 7 rows it reads 1–7 de 7.
    EXPECT_EQ(screen->listView()->table()->rangeText(),
              QStringLiteral("1\u2013%1 de %2").arg(std::min(all, 10)).arg(all));
    // The page's rows carry "AJUSTE".
    ASSERT_NE(screen->listView()->adjustButton(0), nullptr);
    EXPECT_EQ(screen->listView()->adjustButton(0)->text(), "AJUSTE");

    // An upper-case query still finds the mixed-case name, so the filter ignores case. The row
    // count is checked with no wait, so filtering happens as each key is typed.
    QTest::keyClicks(screen->searchField(), QString::fromUtf8("ÓLEO"));
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(cell(model, 0, 0), QString::fromUtf8("Óleo para Barba 30ml"));
    screen->searchField()->clear();
    EXPECT_EQ(model->rowCount(), all);

    // Pictures arrive from the sandbox; a click on one shows it large.
    ASSERT_TRUE(waitFor([&] { return model->hasPicture(0); }));
    auto* view = screen->listView()->table()->view();
    const QRect first = view->visualRect(model->index(0, 0));
    // The click lands 12 px right of and 20 px below the first cell's top-left corner, where the
    // picture is drawn.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(12, 20));
    ASSERT_NE(harness.navigator().topDialog(), nullptr);
    auto* picture = harness.navigator().topDialog()->findChild<QLabel*>("productPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(waitFor([&] { return !picture->pixmap().isNull(); }));
    // The picture dialog must be about 80 % of the window's width, within 2 px.
    EXPECT_NEAR(harness.navigator().topDialog()->width(), harness.window().width() * 0.8, 2);
}

TEST(ProductsScreen, AnExitSentFromAdjustReachesTheListAndTheFilterStays) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openScreen<stock::ProductsScreen>(home, MenuEntry::Products);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    QTest::keyClicks(screen->searchField(), "shampoo");
    ASSERT_EQ(model->rowCount(), 1);
    // The stock of the single shampoo row is kept so the later wait can expect it minus 3; at
    // least 3 is needed for an exit of 3 to go through.
    const double stock = cell(model, 0, 1).toDouble();
    EXPECT_GE(stock, 3);

    QTest::mouseClick(screen->listView()->adjustButton(0), Qt::LeftButton);
    auto* fit = harness.topDialog<stock::StockAdjustmentDialog>();
    ASSERT_NE(fit, nullptr);
    // The dialog opens in entry mode and names the product of the row it came from.
    EXPECT_TRUE(fit->isEntry());
    EXPECT_EQ(fit->subject(), cell(model, 0, 0)) << "the product it adjusts";

    // Both fields empty: both messages, nothing sent. A quantity of 2,5: its message, nothing sent.
    QTest::mouseClick(fit->saveButton(), Qt::LeftButton);
    EXPECT_EQ(fit->quantityField()->error(), "Digite a quantidade.");
    EXPECT_EQ(fit->reasonField()->error(), QString::fromUtf8("Digite o motivo / razão."));
    // 2,5 uses the decimal comma; the fractional quantity is still refused, while the reason's
    // message clears once it is filled.
    type(fit->quantityField(), "2,5");
    type(fit->reasonField(), "Quebra");
    QTest::mouseClick(fit->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(fit->quantityField()->error().isEmpty());
    EXPECT_EQ(fit->reasonField()->error(), "");
    // settle runs before the count, so a request queued by the click would still be recorded and
    // counted.
    settle();
    EXPECT_EQ(postsTo(harness.http, "/adjusts/"), 0u);
    EXPECT_EQ(harness.topDialog<stock::StockAdjustmentDialog>(), fit);

    // "Saída", 3, a reason with blanks around it: sent as "false", 3 and the trimmed reason.
    QTest::mouseClick(fit->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(fit->isEntry());
    type(fit->quantityField(), "3");
    type(fit->reasonField(), "  Quebra na vitrine ");
    // Enter in the reason field saves, just as the save button does.
    QTest::keyClick(fit->reasonField()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(fit->saveButton()->isEnabled()); // busy until the answer
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(harness.topDialog<SuccessCard>()->text(),
              QString::fromUtf8("Ajuste concluído com sucesso!"));
    const auto sent = harness.http.matching("/private/v1/adjusts/");
    ASSERT_EQ(sent.size(), 1u);
    const Json body = Json::parse(*sent[0].body);
    // Besides what was typed, the body carries status DONE and an id.
    EXPECT_EQ(body["operator"], "false");
    EXPECT_EQ(body["quantity"], 3);
    EXPECT_EQ(body["reason"], "Quebra na vitrine");
    EXPECT_EQ(body["status"], "DONE");
    // The last URL segment must equal the body's id, so the adjustment is addressed by the id it
    // carries.
    EXPECT_EQ(sent[0].url.substr(sent[0].url.rfind('/') + 1),
              std::to_string(body["id"].get<std::int64_t>()));

    // The list was fetched again: the new quantity, and still only what the field asks for.
    ASSERT_TRUE(waitFor(
        [&] { return model->rowCount() == 1 && cell(model, 0, 1) == QString::number(stock - 3); }));
    EXPECT_EQ(screen->searchField()->text(), "shampoo");
    EXPECT_EQ(harness.navigator().dialogs().count(), 1); // only the card: the dialog closed
}

TEST(ProductsScreen, ARefusedAdjustmentSaysWhyAndKeepsWhatWasTyped) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openScreen<stock::ProductsScreen>(home, MenuEntry::Products);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    QTest::keyClicks(screen->searchField(), "pomada"); // none in stock
    ASSERT_EQ(screen->listView()->model()->rowCount(), 1);
    // The row is made current through the paging proxy's index, since the view shows the proxy;
    // Enter then opens the adjustment for it.
    screen->listView()->table()->view()->setFocus();
    screen->listView()->table()->view()->setCurrentIndex(
        screen->listView()->table()->pages()->index(0, 0));
    QTest::keyClick(screen->listView()->table()->view(), Qt::Key_Return); // Enter adjusts the row
    auto* fit = harness.topDialog<stock::StockAdjustmentDialog>();
    ASSERT_NE(fit, nullptr);
    QTest::mouseClick(fit->exitButton(), Qt::LeftButton);
    type(fit->quantityField(), "2");
    type(fit->reasonField(), "Uso interno");
    QTest::mouseClick(fit->saveButton(), Qt::LeftButton);

    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* error = harness.topDialog<MessageDialog>();
    EXPECT_EQ(error->title(), "Erro");
    // The message starts with the controller's shared failure text, followed by the backend's
    // reason about the available stock.
    EXPECT_TRUE(error->text().startsWith(StockController::adjustFailureText()));
    EXPECT_TRUE(error->text().contains("estoque dispon")) << error->text().toStdString();
    QTest::mouseClick(error->button(), Qt::LeftButton);
    // Once the error is closed, the same dialog object is back on top with the quantity, the
    // reason and the exit mode kept and save enabled, so the operator can correct the input and
    // resend.
    settle();
    ASSERT_EQ(harness.topDialog<stock::StockAdjustmentDialog>(), fit);
    EXPECT_EQ(fit->quantityField()->text(), "2");
    EXPECT_EQ(fit->reasonField()->text(), "Uso interno");
    EXPECT_FALSE(fit->isEntry());
    EXPECT_TRUE(fit->saveButton()->isEnabled());
}

TEST(MaterialsScreen, ReachedFromTheMenuListsChecksAndAddsAMaterial) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openScreen<stock::MaterialsScreen>(home, MenuEntry::Materials);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(home->selectedIndex(), 6);
    auto* model = screen->listView()->model();
    Tester tester(model, Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    const int before = model->rowCount();
    EXPECT_GT(before, 0);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(),
              QString::fromUtf8("Quantidade Mínima"));
    ASSERT_NE(screen->listView()->adjustButton(0), nullptr);

    screen->searchField()->setFocus();
    // F2 in the search field opens the new-material dialog, the same one the new button opens
    // later.
    QTest::keyClick(screen->searchField(), Qt::Key_F2);
    auto* dialog = harness.topDialog<stock::NewMaterialDialog>();
    ASSERT_NE(dialog, nullptr);
    // Confirming with all three fields empty shows each field's required message at once.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->nameField()->error(), QString::fromUtf8("O nome é obrigatório."));
    EXPECT_EQ(dialog->availableField()->error(),
              QString::fromUtf8("A quantidade disponível é obrigatória."));
    EXPECT_EQ(dialog->minimumField()->error(),
              QString::fromUtf8("A quantidade mínima é obrigatória."));
    type(dialog->nameField(), "Luvas Nitrílicas");
    type(dialog->availableField(), "10");
    // abc fails the whole-number rule for the minimum quantity; after settle, no materials POST
    // may have been recorded.
    type(dialog->minimumField(), "abc");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->minimumField()->error(),
              QString::fromUtf8("A quantidade mínima deve ser um número inteiro."));
    settle();
    EXPECT_EQ(postsTo(harness.http, "/materials"), 0u);

    type(dialog->minimumField(), "4");
    // Enter in the last field confirms the dialog.
    QTest::keyClick(dialog->minimumField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(harness.topDialog<SuccessCard>()->text(),
              QString::fromUtf8("Cadastro concluído com sucesso!"));
    ASSERT_EQ(postsTo(harness.http, "/materials"), 1u);
    // The GET that reloads the list matches the same path, so only POSTs are compared against the
    // expected nested body with integer quantities.
    for (const auto& request : harness.http.matching("/materials")) {
        if (request.method != pdv::core::HttpMethod::Post)
            continue;
        EXPECT_EQ(Json::parse(*request.body),
                  Json::parse(R"({"material": {"name": "Luvas Nitrílicas",
                              "initial_quantity": 10, "minimum_quantity": 4}})"));
    }
    // The list reloads after the save. The new row must show 10 available and 4 minimum, and the
    // row count must grow by exactly one.
    ASSERT_TRUE(waitFor([&] { return rowOf(model, QString::fromUtf8("Luvas Nitrílicas")) >= 0; }));
    const int row = rowOf(model, QString::fromUtf8("Luvas Nitrílicas"));
    EXPECT_EQ(cell(model, row, 1), "10");
    EXPECT_EQ(cell(model, row, 2), "4");
    EXPECT_EQ(model->rowCount(), before + 1);

    // The same name again: refused with the backend's words, the dialog keeps what was typed.
    QTest::mouseClick(screen->newButton(), Qt::LeftButton);
    dialog = harness.topDialog<stock::NewMaterialDialog>();
    ASSERT_NE(dialog, nullptr);
    // The name differs from the saved one only in case, and it is still refused as a duplicate.
    type(dialog->nameField(), QString::fromUtf8("luvas nitrílicas"));
    type(dialog->availableField(), "1");
    type(dialog->minimumField(), "1");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    EXPECT_TRUE(harness.topDialog<MessageDialog>()->text().startsWith(
        "Não foi possível realizar o cadastro"));
    EXPECT_TRUE(
        harness.topDialog<MessageDialog>()->text().contains(QString::fromUtf8("Já existe")));
    // The message dialog is popped through the navigator, which leaves the new-material dialog
    // underneath with its text intact.
    harness.navigator().pop();
    settle();
    ASSERT_EQ(harness.topDialog<stock::NewMaterialDialog>(), dialog);
    EXPECT_EQ(dialog->nameField()->text(), QString::fromUtf8("luvas nitrílicas"));
}

TEST(MaterialsScreen, AFailedLoadIsShownWithRetryAndAnAdjustmentReachesTheList) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    // Only the first materials GET fails with 500, so the request made by retry succeeds.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/materials", 500, R"({"messages":["falhou"]})"));
    auto* screen = openScreen<stock::MaterialsScreen>(home, MenuEntry::Materials);
    ASSERT_NE(screen, nullptr);
    // The failed load shows the panel's failed state with a visible retry button, not an empty
    // list.
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(screen->panel()->retryButton()->isVisible());
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    auto* model = screen->listView()->model();
    // The first row's name and quantity are kept so the row can be found by name after the reload,
    // not by position.
    const QString name = cell(model, 0, 0);
    const int available = cell(model, 0, 1).toInt();

    QTest::mouseClick(screen->listView()->adjustButton(0), Qt::LeftButton);
    auto* fit = harness.topDialog<stock::StockAdjustmentDialog>();
    ASSERT_NE(fit, nullptr);
    // The dialog opens in entry mode, so 5 raises the stock: a row showing 12 must reach 17.
    type(fit->quantityField(), "5");
    type(fit->reasonField(), "Compra");
    QTest::mouseClick(fit->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        const int row = rowOf(model, name);
        return row >= 0 && cell(model, row, 1).toInt() == available + 5;
    }));
}
