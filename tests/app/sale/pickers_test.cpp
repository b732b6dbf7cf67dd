// The product search and the professional picker against the sandbox: only the latest search is
// shown, entries add with their chosen quantity (a weighed one after its weight), and a failed load
// says so with "Tentar novamente".
#include "app/components/load_panel.h"
#include "app/navigation/feedback.h"
#include "app/views/sale/combo_details_dialog.h"
#include "app/views/sale/product_search_dialog.h"
#include "app/views/sale/products_list_view.h"
#include "app/views/sale/professional_picker.h"
#include "app/views/sale/weight_dialog.h"
#include "sale_screen_fixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// Returns whatever the harness reports as its top ProductSearchDialog after the page opens the
// search.
ProductSearchDialog* openSearch(AppHarness& harness, SalesPage* page) {
    page->openProductSearch();
    return harness.topDialog<ProductSearchDialog>();
}

// A linear scan of the model's entries. It returns -1 when no entry has that name, and an entry
// with no name never matches.
int entryOf(ProductSearchDialog* search, const std::string& name) {
    const auto& items = search->list()->productsModel()->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return int(i);
    }
    return -1;
}

// A click on a button of an entry, once the list has laid its entries out.
void clickEntry(ProductsListView* list, int row, ProductsListDelegate::Button button) {
    // The delegate's button rectangles stay empty until the list has laid the row out, so the
    // click waits for a non-empty rectangle.
    ASSERT_TRUE(waitFor([&] { return !list->buttonRect(row, button).isEmpty(); }));
    settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonRect(row, button).center());
    QTest::qWait(QApplication::doubleClickInterval() / 10); // separate clicks, not a double one
}

// An entry without a name is listed as an empty string.
QStringList names(ProductSearchDialog* search) {
    QStringList found;
    for (const auto& item : search->list()->productsModel()->items())
        found << QString::fromStdString(item.name.value_or(""));
    return found;
}

} // namespace

TEST(SalePickers, TheProductSearchShowsOnlyTheAnswerToTheLatestText) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    auto* search = openSearch(harness, page);
    ASSERT_NE(search, nullptr);
    // In Fatal mode the tester aborts on any breach of the model contract while the search results
    // replace each other.
    QAbstractItemModelTester tester(search->list()->productsModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(search->placeholderText(), "Digite o nome de um produto para pesquisar.");
    const auto searches = [&] {
        // Counts the search requests the harness has recorded, so a new request shows up as an
        // increase.
        return harness.http.matching("/private/v1/items/list?search=").size();
    };
    const auto before = searches();
    // Two characters are below the length at which a search is sent.
    search->searchField()->setText(QStringLiteral("ba"));
    settle();
    EXPECT_EQ(searches(), before) << "two characters send nothing";

    // The answer to "bar" is held back until "corte" has answered and shows.
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "GET"},
                                                     {"path", "/private/v1/items/list"},
                                                     {"query", "search=bar"},
                                                     {"hold", true}}));
    // "bar" is long enough to send a request, and the sandbox fault holds back its answer.
    search->searchField()->setText(QStringLiteral("bar"));
    ASSERT_TRUE(waitFor([&] { return searches() == before + 1; }));
    // "corte" is sent while the answer to "bar" is still held.
    search->searchField()->setText(QStringLiteral("corte"));
    ASSERT_TRUE(waitFor([&] { return names(search).contains("Corte Masculino"); }));
    // Its results show even though "bar" has not been answered yet.
    EXPECT_EQ(harness.http.answersTo("search=bar"), 0u);
    // The late answer to "bar" comes back and changes nothing.
    ASSERT_TRUE(harness.sandbox.releaseHeld());
    // Waits up to 10000 ms for the released answer to arrive.
    ASSERT_TRUE(waitFor([&] { return harness.http.answersTo("search=bar") == 1; }, 10000));
    settle();
    EXPECT_TRUE(names(search).contains("Corte Masculino"));
    EXPECT_FALSE(names(search).contains("Barba")) << "a late answer never replaces a newer one";

    // A text with no matches changes the placeholder to "Nenhum resultado encontrado".
    search->searchField()->setText(QStringLiteral("zzzz"));
    ASSERT_TRUE(
        waitFor([&] { return search->placeholderText() == "Nenhum resultado encontrado"; }));
}

TEST(SalePickers, SearchEntriesAddTheirChosenQuantityAndCombosCarryTheirComponents) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    QPointer<ProductSearchDialog> search = openSearch(harness, page);
    search->searchField()->setText(QStringLiteral("escova"));
    ASSERT_TRUE(waitFor([&] { return entryOf(search, "Escova de Cabelo Profissional") >= 0; }));
    auto* list = search->list();
    auto* model = list->productsModel();
    // Out of stock: starts at 0, plus cannot raise it, "Adicionar" does nothing.
    const int brush = entryOf(search, "Escova de Cabelo Profissional");
    // An entry with no stock starts at a chosen quantity of 0.
    EXPECT_EQ(model->chosen(brush), 0);
    clickEntry(list, brush, ProductsListDelegate::Button::Plus);
    EXPECT_EQ(model->chosen(brush), 0);
    clickEntry(list, brush, ProductsListDelegate::Button::Add);
    EXPECT_FALSE(isClosed(search));

    // A service: plus twice, then "Adicionar" adds 3 and closes the search.
    const int service = entryOf(search, "Escova");
    // The service is named exactly "Escova", so entryOf finds it and not the brush.
    ASSERT_GE(service, 0);
    // Two pluses raise the chosen quantity from 1 to 3.
    for (int i = 0; i < 2; ++i)
        clickEntry(list, service, ProductsListDelegate::Button::Plus);
    EXPECT_EQ(model->chosen(service), 3);
    clickEntry(list, service, ProductsListDelegate::Button::Add);
    settle();
    EXPECT_TRUE(isClosed(search));
    // Only the service was added; the out-of-stock brush left no row.
    ASSERT_EQ(page->cartModel()->rowCount(), 1);
    EXPECT_EQ(rowAt(page, 0).name, "Escova");
    EXPECT_EQ(rowAt(page, 0).quantity, 3);

    // A combo from the search brings its components (the payment dialog posts them).
    search = openSearch(harness, page);
    // The QPointer is reassigned because the previous search has closed.
    search->searchField()->setText(QStringLiteral("kit"));
    ASSERT_TRUE(waitFor([&] { return entryOf(search, "Kit Cuidado Capilar") >= 0; }));
    const int kit = entryOf(search, "Kit Cuidado Capilar");
    clickEntry(search->list(), kit, ProductsListDelegate::Button::Combo);
    auto* details = harness.topDialog<ComboDetailsDialog>();
    ASSERT_NE(details, nullptr);
    // One "Nome: " line appears for each of the kit's three components.
    EXPECT_EQ(details->lines().filter(QRegularExpression("^Nome: ")).size(), 3);
    // Closing the details leaves the search open, and the entry is then added directly by its row.
    harness.navigator().pop();
    search->addEntry(kit);
    settle();
    ASSERT_EQ(page->cartModel()->rowCount(), 2);
    EXPECT_EQ(rowAt(page, 1).item_type, "Combo");
    EXPECT_EQ(rowAt(page, 1).items.size(), 3u);
}

TEST(SalePickers, AWeighedSearchEntryAsksItsWeightAndTheSearchClosesWithTheWeightDialog) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    // The first pass closes the weight dialog and the second confirms it. Both passes must close
    // the search.
    for (const bool confirm : {false, true}) {
        QPointer<ProductSearchDialog> search = openSearch(harness, page);
        search->searchField()->setText(QStringLiteral("café"));
        ASSERT_TRUE(waitFor([&] { return entryOf(search, "Café em Grãos Especial (kg)") >= 0; }));
        const int coffee = entryOf(search, "Café em Grãos Especial (kg)");
        EXPECT_TRUE(
            search->list()->buttonRect(coffee, ProductsListDelegate::Button::Plus).isEmpty())
            << "no quantity buttons for a weighed item";
        search->addEntry(coffee);
        auto* weight = harness.topDialog<WeightDialog>();
        ASSERT_NE(weight, nullptr);
        // The weight field opens at one kilogram, written with three decimals.
        EXPECT_EQ(weight->field()->text(), "1,000");
        if (confirm) {
            // "1,250" is read as 1.25.
            weight->field()->setText(QStringLiteral("1,250"));
            QTest::mouseClick(weight->confirmButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(weight->closeButton(), Qt::LeftButton);
        }
        settle();
        EXPECT_TRUE(isClosed(search)) << confirm;
        EXPECT_EQ(harness.navigator().dialogCount(), 0) << confirm;
        // Only the confirmed pass adds a row.
        EXPECT_EQ(page->cartModel()->rowCount(), confirm ? 1 : 0);
    }
    // Row 0 comes from the second pass, since the first added nothing.
    EXPECT_DOUBLE_EQ(rowAt(page, 0).quantity, 1.25);
    EXPECT_TRUE(rowAt(page, 0).isWeighed());
}

TEST(SalePickers, TheProfessionalPickerChoosesTheSalesmanAndSaysWhenItCannotLoad) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    // The operator is the professional until the picker changes it.
    EXPECT_EQ(page->professionalId(), page->operatorId()) << "the operator sells until changed";
    EXPECT_EQ(page->people()->professionalRow()->name(), "Caixa Kavrin");

    // Only the first user-list request fails. The retry below gets the real list.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/users/list", 500,
                                         R"({"messages":["falhou"]})"));
    QTest::mouseClick(page->people()->professionalRow(), Qt::LeftButton);
    QPointer<ProfessionalPicker> picker = harness.topDialog<ProfessionalPicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return picker->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(picker->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return picker->model()->rowCount() > 0; }));
    QAbstractItemModelTester tester(picker->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Scans every row, so if the name appears more than once the last match wins.
    int ana = -1;
    for (int row = 0; row < picker->model()->rowCount(); ++row) {
        if (picker->model()->professionalAt(row)->name == "Ana Souza")
            ana = row;
    }
    ASSERT_GE(ana, 0);
    // Clicks the centre of Ana Souza's tile as the view lays it out.
    const QRect tile = picker->view()->visualRect(picker->model()->index(ana));
    QTest::mouseClick(picker->view()->viewport(), Qt::LeftButton, {}, tile.center());
    settle();
    EXPECT_TRUE(isClosed(picker));
    // 3 is the sandbox id behind Ana Souza.
    EXPECT_EQ(page->professionalId(), 3);
    EXPECT_EQ(page->people()->professionalRow()->name(), "Ana Souza");
}
