// The sale screen against the sandbox: the quick-item area for small and large catalogues and a
// failed load, card taps, the row buttons with their dialogs, the cash check and the payment gate.
#include "app/components/load_panel.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/sale/combo_details_dialog.h"
#include "app/views/sale/discount_dialog.h"
#include "app/views/sale/remove_item_dialog.h"
#include "app/views/sale/weight_dialog.h"
#include "core/sale/cart_entry.h"
#include "core/session/session_keys.h"
#include "sale_screen_fixture.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::ShellPosition;

namespace {

// Builds an items-list body under "content" with count products. Their ids start at 5000 and their
// names are numbered from 0. Each has stock "3.0", price "10.00", no photo and no weighing. With
// count 2 the ids are 5000 and 5001, named "Produto de teste 0" and "Produto de teste 1".
QJsonObject catalogueOf(int count) {
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"id", 5000 + i},
                                 {"available", "3.0"},
                                 {"capture_weight_on_scale", false},
                                 {"name", QStringLiteral("Produto de teste %1").arg(i)},
                                 {"price", "10.00"},
                                 {"photo", QJsonValue()},
                                 {"type", "Product"}});
    return QJsonObject{{"content", items}};
}

// Returns a pointer into the page's catalogue, or nullptr when the name is missing. The pointer
// holds only while the page keeps that catalogue.
const pdv::core::Item* catalogueItem(SalesPage* page, const std::string& name) {
    for (const auto& item : page->cardProducts()) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// The card's position in the quick-item area, or -1 when no card has that name.
int cardIndex(SalesPage* page, const std::string& name) {
    const auto& cards = page->quickItems()->cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->item().name == name)
            return int(i);
    }
    return -1;
}

} // namespace

// With 4 items there are 4 cards and 7 placeholders, with 7 items 7 cards and 4 placeholders, and
// with 30 items 11 cards and none: 11 slots in each case. Only the 4-item case has a loading row
// of 12 and no search card.
TEST(SaleScreen, QuickItemAreaFollowsTheCatalogueSize) {
    struct Case {
        int items;
        int cards;
        int placeholders;
        bool searchCard;
        int loadingRow;
    };
    const Case cases[] = {{4, 4, 7, false, 12}, {7, 7, 4, true, 0}, {30, 11, 0, true, 0}};
    AppHarness harness;
    ASSERT_NE(openSaleScreen(harness), nullptr);
    for (const auto& c : cases) {
        // The fault answers a single catalogue request with the generated list and then stops
        // applying.
        ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "GET"},
                                                         {"path", "/private/v1/items/list"},
                                                         {"status", 200},
                                                         {"body", catalogueOf(c.items)},
                                                         {"times", 1}}));
        // A new shell builds a new sale screen, which loads the catalogue again.
        harness.navigator().open(Route::home(ShellPosition::NewSale));
        auto* page = qobject_cast<SalesPage*>(harness.homePage()->currentScreen());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return int(page->cardProducts().size()) == c.items; }));
        auto* area = page->quickItems();
        EXPECT_EQ(int(area->cards().size()), c.cards) << c.items;
        EXPECT_EQ(area->placeholderCount(), c.placeholders) << c.items;
        EXPECT_EQ(area->searchCard() != nullptr, c.searchCard) << c.items;
        EXPECT_EQ(area->loadingRowCount(), c.loadingRow) << c.items;
        // The placeholder animation runs whenever there is any placeholder or any loading row.
        EXPECT_EQ(area->isPlaceholderAnimating(), c.placeholders + c.loadingRow > 0) << c.items;
        EXPECT_EQ(area->cards().front()->nameText(), "Produto de teste 0");
        // The stock "3.0" is shown as "Qtd. 3".
        EXPECT_EQ(area->cards().front()->availabilityText(), "Qtd. 3");
    }
}

TEST(SaleScreen, AFailedCatalogueLoadSaysSoAndTentarNovamenteLoadsIt) {
    AppHarness harness;
    ASSERT_NE(openSaleScreen(harness), nullptr);
    // Only the first catalogue request of the new screen fails, so the retry below loads normally.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/items/list", 500,
                                         R"({"messages":["falhou"]})"));
    harness.navigator().open(Route::home(ShellPosition::NewSale));
    auto* page = qobject_cast<SalesPage*>(harness.homePage()->currentScreen());
    ASSERT_NE(page, nullptr);
    auto* panel = page->quickItems()->panel();
    ASSERT_TRUE(waitFor([&] { return panel->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(panel->retryButton()->isVisible());
    EXPECT_FALSE(page->quickItems()->isPlaceholderAnimating()) << "no endless loading look";
    EXPECT_EQ(page->quickItems()->loadingRowCount(), 0);

    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !page->quickItems()->cards().empty(); }));
    EXPECT_EQ(panel->state(), LoadPanel::State::Content);
}

TEST(SaleScreen, CardTapsAddMergeAskTheWeightOrRefuseAnItemOutOfStock) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    auto* area = page->quickItems();
    const int barba = cardIndex(page, "Barba");
    ASSERT_GE(barba, 0);
    // A service carries no stock figure: it is sold from its card.
    EXPECT_TRUE(area->cards()[std::size_t(barba)]->isAvailable());
    EXPECT_EQ(area->cards()[std::size_t(barba)]->availabilityText(), "Disponível");
    QTest::mouseClick(area->cards()[std::size_t(barba)], Qt::LeftButton);
    // A second tap on the same card merges into the existing row, giving one row with quantity 2.
    QTest::mouseClick(area->cards()[std::size_t(barba)], Qt::LeftButton);
    ASSERT_EQ(page->cartModel()->rowCount(), 1);
    EXPECT_EQ(rowAt(page, 0).quantity, 2);
    EXPECT_EQ(rowAt(page, 0).available, 10) << "no figure counts as 10";

    const int brush = cardIndex(page, "Escova de Cabelo Profissional");
    ASSERT_GE(brush, 0);
    EXPECT_FALSE(area->cards()[std::size_t(brush)]->isAvailable());
    QTest::mouseClick(area->cards()[std::size_t(brush)], Qt::LeftButton);
    auto* warning = harness.topDialog<WarningDialog>();
    ASSERT_NE(warning, nullptr);
    // Tapping an out-of-stock card warns and adds nothing, so the cart still has its single row.
    EXPECT_EQ(warning->text(), "Quantidade insuficiente no estoque!");
    harness.navigator().pop();
    EXPECT_EQ(page->cartModel()->rowCount(), 1);

    const int coffee = cardIndex(page, "Café em Grãos Especial (kg)");
    ASSERT_GE(coffee, 0);
    QTest::mouseClick(area->cards()[std::size_t(coffee)], Qt::LeftButton);
    auto* weight = harness.topDialog<WeightDialog>();
    ASSERT_NE(weight, nullptr);
    // "0,750" is read as 0.75 kilograms, and the Quantity column shows it back with three
    // decimals.
    weight->field()->setText(QStringLiteral("0,750"));
    QTest::keyClick(weight->field(), Qt::Key_Return);
    settle();
    ASSERT_EQ(page->cartModel()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(rowAt(page, 1).quantity, 0.75);
    EXPECT_EQ(page->cartModel()->index(1, CartTableModel::Quantity).data().toString(), "0,750");
}

TEST(SaleScreen, RowButtonsChangeQuantitiesAskBeforeRemovingAndDiscountWithinTheLimit) {
    AppHarness harness;
    auto* page = openSaleScreen(harness);
    ASSERT_NE(page, nullptr);
    const auto* shampoo = catalogueItem(page, "Shampoo Hidratante 300ml");
    const auto* combo = catalogueItem(page, "Combo Corte + Barba");
    ASSERT_TRUE(shampoo && combo);
    page->addToCart(pdv::core::cartItemFromItem(*shampoo, 1));
    page->addToCart(pdv::core::cartItemFromItem(*combo, 1));
    auto* table = page->table();
    // A failed ASSERT inside this lambda leaves only the lambda, not the test.
    const auto click = [&](int row, CartButton button) {
        const QRect rect = table->buttonRect(row, button);
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    };

    click(0, CartButton::Plus);
    click(0, CartButton::Plus);
    // The shampoo goes from 1 to 3 and then back down to 2.
    EXPECT_EQ(rowAt(page, 0).quantity, 3);
    click(0, CartButton::Minus);
    EXPECT_EQ(rowAt(page, 0).quantity, 2);
    // 149,80 is the shampoo row at 2 × 39,90 = 79,80 plus the combo at 70,00. These prices are
    // worked out from the figures below.
    EXPECT_EQ(page->people()->subtotalText(), QString::fromUtf8("R$\u00a0149,80"));

    // The discount: at most the row's subtotal.
    EXPECT_TRUE(table->buttonRect(1, CartButton::Discount).isEmpty()) << "not on a combo";
    click(0, CartButton::Discount);
    auto* discount = harness.topDialog<DiscountDialog>();
    ASSERT_NE(discount, nullptr);
    // 79,81 is one cent above the row's 79,80 subtotal, so Aplicar is off.
    discount->amountField()->setText(QStringLiteral("79,81"));
    EXPECT_FALSE(discount->applyButton()->isEnabled());
    discount->amountField()->setText(QStringLiteral("9,80"));
    discount->reasonField()->setText(QStringLiteral("cliente fiel"));
    QTest::mouseClick(discount->applyButton(), Qt::LeftButton);
    settle();
    EXPECT_DOUBLE_EQ(rowAt(page, 0).discount, 9.8);
    // The row subtotal is 79,80 − 9,80 = 70,00.
    EXPECT_DOUBLE_EQ(rowAt(page, 0).subtotal, 70.0);
    EXPECT_EQ(rowAt(page, 0).discount_reason, "cliente fiel");
    EXPECT_EQ(page->people()->discountText(), QString::fromUtf8("R$\u00a09,80"));
    // The total is 149,80 − 9,80 = 140,00.
    EXPECT_EQ(page->people()->totalText(), QString::fromUtf8("R$\u00a0140,00"));

    click(1, CartButton::ComboDetail);
    auto* details = harness.topDialog<ComboDetailsDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->titleText(), "Detalhes de Combo Corte + Barba");
    EXPECT_TRUE(details->lines().contains("Nome: Corte Masculino"));
    EXPECT_TRUE(details->lines().contains("Valor: R$ 40,00"));
    harness.navigator().pop();

    // The bin asks; "CANCELAR" keeps the row, "OK" removes it.
    click(1, CartButton::Remove);
    auto* question = harness.topDialog<RemoveItemDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "Deseja remover Combo Corte + Barba da lista de compras?");
    // CANCELAR keeps the row.
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->cartModel()->rowCount(), 2);
    click(1, CartButton::Remove);
    // OK removes row 1, the combo.
    QTest::mouseClick(harness.topDialog<RemoveItemDialog>()->okButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->cartModel()->rowCount(), 1);
    // Minus at 1 removes at once, without asking.
    click(0, CartButton::Minus);
    // The shampoo row goes 2 → 1 → removed, and no question is asked.
    click(0, CartButton::Minus);
    EXPECT_EQ(page->cartModel()->rowCount(), 0);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
}

TEST(SaleScreen, NoRegisterOpenWritesMinusOneAndThePaymentGateSaysWhy) {
    AppHarness harness;
    // Keep leaves the open-register dialog on screen after sign-in.
    auto* page = openSaleScreen(harness, AppHarness::OpeningDialog::Keep);
    ASSERT_NE(page, nullptr);
    // The demo cashier's register of yesterday is closed: the open-register dialog is over the
    // screen.
    ASSERT_EQ(page->cashierCheck().size(), 1u);
    // A closed register is recorded as id -1, both in the check and in the session.
    EXPECT_EQ(page->cashierCheck().front().id, -1);
    EXPECT_EQ(harness.session.readInt(pdv::core::session_keys::cashierID), -1);
    // Exactly one cash check is made while the screen opens.
    EXPECT_EQ(harness.http.matching("/private/v1/cashiers/check_cashier").size(), 1u);
    ASSERT_NE(harness.topDialog<OpenRegisterDialog>(), nullptr);
    EXPECT_EQ(harness.navigator().dialogCount(), 1);
    harness.navigator().pop();
    settle();

    page->openPayment();
    auto* empty = harness.topDialog<WarningDialog>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "Campos Vazios");
    // An empty cart stops payment before the register is checked.
    EXPECT_EQ(empty->text(), "Por favor, preencha o campo Produto/Serviço");
    harness.navigator().pop();

    page->addToCart(pdv::core::cartItemFromItem(*catalogueItem(page, "Barba"), 1));
    page->openPayment();
    auto* closed = harness.topDialog<WarningDialog>();
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->title(), "Caixa");
    EXPECT_EQ(closed->text(), "Nenhum caixa aberto. Abra o caixa antes de receber o pagamento.");
    // The gate checks again; the open-register dialog was shown once and does not come back.
    ASSERT_TRUE(waitFor([&] { return harness.http.matching("check_cashier").size() == 2u; }));
    settle();
    // The same warning stays on top, and no open-register dialog joins it.
    EXPECT_EQ(harness.topDialog<WarningDialog>(), closed);
    EXPECT_EQ(harness.navigator().dialogCount(), 1);
}

TEST(SaleScreen, AFailedCashCheckWritesNothingAndThePaymentGateChecksAgain) {
    AppHarness harness;
    // Only the first cash check fails; the later check succeeds.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/cashiers/check_cashier", 500,
                                         R"({"messages":["falhou"]})"));
    auto* home = harness.signInToShell(QStringLiteral("caixa@kavrin.com.br"));
    ASSERT_NE(home, nullptr);
    auto* page = qobject_cast<SalesPage*>(home->currentScreen());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] {
        return harness.http.matching("check_cashier").size() == 1 && !page->cardProducts().empty();
    }));
    settle();
    EXPECT_TRUE(page->cashierCheck().empty());
    // The failed check writes no cashier id at all, unlike a closed register, which writes -1.
    EXPECT_FALSE(harness.session.readInt(pdv::core::session_keys::cashierID).has_value());

    page->addToCart(pdv::core::cartItemFromItem(*catalogueItem(page, "Barba"), 1));
    page->openPayment();
    auto* unknown = harness.topDialog<WarningDialog>();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->title(), "Caixa");
    EXPECT_EQ(unknown->text(),
              "Não foi possível verificar o caixa. Verifique a conexão e tente novamente.");
    // The gate starts a new check. That check succeeds and records the closed register as -1.
    ASSERT_TRUE(waitFor([&] { return !page->cashierCheck().empty(); }))
        << "the screen checks again";
    EXPECT_EQ(harness.session.readInt(pdv::core::session_keys::cashierID), -1);
}

TEST(SaleScreenModels, TheCartTableModelPassesTheModelTester) {
    CartTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto product = [](std::int64_t id, double available) {
        return pdv::core::CartItem{.name = "Produto com um nome bem comprido para a tabela",
                                   .amount = 12.5,
                                   .itemId = id,
                                   .itemType = "Product",
                                   .available = available};
    };
    // addRow returns the row it used. Adding item 1 again merges into row 0 and gives quantity 2,
    // which equals its stock of 2, so plus is refused.
    EXPECT_EQ(model.addRow(product(1, 2)), 0);
    EXPECT_EQ(model.addRow(product(2, 5)), 1);
    EXPECT_EQ(model.addRow(product(1, 2)), 0) << "merged";
    EXPECT_FALSE(model.increaseQuantity(0)) << "at its stock";
    // Row 1 is 12,50 − 2,50 = 10,00.
    EXPECT_TRUE(model.applyDiscount(1, 2.5, QStringLiteral("avaria")));
    EXPECT_EQ(model.index(1, CartTableModel::Subtotal).data().toString(),
              QString::fromUtf8("R$\u00a010,00"));
    // The name column cuts the name to its first 30 characters.
    EXPECT_EQ(model.index(0, CartTableModel::Name).data().toString(),
              "Produto com um nome bem compri");
    EXPECT_EQ(model.index(0, CartTableModel::Quantity).data().toString(), "2");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Produto/Serviço"));
    // Decreasing from 1 removes the row and still returns true.
    EXPECT_TRUE(model.decreaseQuantity(1)); // 1 -> removed
    EXPECT_TRUE(model.destroyRow(0));
    EXPECT_EQ(model.rowCount(), 0);
    // Destroying a row in an empty model returns false.
    EXPECT_FALSE(model.destroyRow(0));
}
