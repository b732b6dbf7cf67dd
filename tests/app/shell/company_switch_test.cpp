/*
 * Exercises choosing a unit, both at sign-in through the unit selection dialog and later from the
 * shell through the menu or the footer. The tests check what the shell shows for the chosen unit,
 * that the change_company request carries the new unit with the old token while later requests
 * carry the new token, what a failed switch leaves behind, that an operator with a single unit
 * gets no switch, and that a cart is asked about first and offered back on return. The helpers run
 * the shared steps: the menu taps, picking a unit and waiting for the rebuilt shell, and waiting
 * until the sale screen can sell.
 */
#include "app/navigation/message_dialog.h"
#include "app/views/payment/completion/recover_sale_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/sale_in_progress.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/views/shell/side_menu.h"
#include "app/views/shell/status_footer.h"
#include "app/views/shell/top_bar.h"
#include "core/api/api_service.h"
#include "core/register/open_register.h"
#include "core/session/session_keys.h"
#include "support/app_harness.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace keys = pdv::core::session_keys;

TEST(CompanySwitch, UpdatesTheFooterTheBarAndTheNextRequestsHeaders) {
    AppHarness harness;
    // The lambda runs at once: it signs in and reads the token before any unit is chosen, so it
    // holds the token from before the switch; an absent token becomes an empty string.
    const auto tokenBefore = [&] {
        harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
        waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; });
        return harness.session.readText(keys::authToken).value_or("");
    }();
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    // The second button; the header check below pins it as the unit with id 2.
    QTest::mouseClick(dialog->companyButtons()[1], Qt::LeftButton); // Kavrin Barbearia Centro
    ASSERT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
    auto* home = harness.homePage();
    // The rebuilt shell opens on its first screen.
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_EQ(home->footer()->unitText(), "Unidade: Kavrin Barbearia Centro");
    EXPECT_EQ(home->topBar()->background(), QColor("#7A1F5C"));
    EXPECT_EQ(home->topBar()->iconColor(), QColor(Qt::white));

    // Only one change_company request, the one this choice made.
    const auto switches = harness.http.matching("/users/change_company");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(headerValue(switches[0], "X-Company-Id"), "2"); // the new unit with the old token
    EXPECT_EQ(headerValue(switches[0], "Authorization"), tokenBefore);
    const auto tokenAfter = harness.session.readText(keys::authToken).value_or("");
    EXPECT_NE(tokenAfter, tokenBefore);

    bool answered = false;
    // A call made directly through the API after the switch; answered records whether it came back
    // with a value, so the wait fails if it errors.
    harness.context().api.professionals([&](auto result) { answered = result.has_value(); });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    // The shell's own loads may still be going out: take the last request of this call's path.
    const auto lists = harness.http.matching("/private/v1/users/list");
    ASSERT_FALSE(lists.empty());
    // The newest request on that path is the one just made, since earlier ones may have come from
    // the shell's own loads.
    const auto& next = lists.back();
    EXPECT_EQ(headerValue(next, "X-Company-Id"), "2");
    EXPECT_EQ(headerValue(next, "Authorization"), tokenAfter);
}

TEST(CompanySwitch, AFailedSwitchSaysSoAndLeavesTheOperatorOnTheSignInScreen) {
    AppHarness harness;
    harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    // The sandbox answers the next POST to that path with a 500 and that body; the assert makes
    // sure the failure is armed before the click.
    ASSERT_TRUE(harness.sandbox.failNext("POST", "/private/v1/users/change_company", 500,
                                         R"({"messages":["falhou"]})"));
    QTest::mouseClick(harness.topDialog<CompanySelectionDialog>()->companyButtons()[1],
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* error = harness.topDialog<MessageDialog>();
    EXPECT_EQ(error->title(), "Erro");
    EXPECT_EQ(error->text(), "Não foi possível selecionar a unidade! Tente novamente!");
    EXPECT_EQ(error->button()->text(), "Fechar");
    // The login page is still there, so the failed switch did not enter the shell.
    EXPECT_NE(harness.loginPage(), nullptr);
    // The stored unit is already the chosen one even though the switch failed.
    EXPECT_EQ(harness.session.readInt(keys::companyId), 2); // the chosen unit, old token
}

namespace {

using pdv::core::MenuEntry;

constexpr auto kStudio = "Kavrin Studio Paulista";
constexpr auto kCentro = "Kavrin Barbearia Centro";

// Same menu path as the profile entries: open the menu, profile, then switch unit.
void tapSwitchInMenu(HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::MyProfile), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::SwitchUnit), Qt::LeftButton);
}

// Picks `unit` in the unit dialog the shell offers and waits for the new shell.
HomePage* chooseUnit(AppHarness& harness, const QString& unit) {
    // Returns null when no unit dialog is on top, and the test's assert reports it.
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    if (!dialog)
        return nullptr;
    // Kept so the wait below only ends on a different HomePage, the one rebuilt for the new unit,
    // not the shell already on show.
    auto* before = harness.homePage();
    // Clicks every button whose text matches; if none does, the wait below times out and the
    // helper returns null.
    for (auto* button : dialog->companyButtons()) {
        if (button->text() == unit)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Up to ten seconds for the rebuilt shell.
    if (!waitFor([&] { return harness.homePage() && harness.homePage() != before; }, 10000))
        return nullptr;
    // The new sale screen settles what it loads; no register is open in the demo units, and the
    // open-register dialog it offers is left unanswered, as after a sign-in.
    waitFor([&] { return harness.http.pending == 0; }, 10000);
    // Only the open-register dialog is popped, leaving any other dialog, such as a sale recovery
    // offer, for the test to check.
    if (harness.topDialog<OpenRegisterDialog>()) {
        harness.navigator().pop();
        waitFor([&] { return harness.topDialog<OpenRegisterDialog>() == nullptr; });
    }
    return harness.homePage();
}

SalesPage* saleScreenReady(HomePage* home) {
    // Null when there is no shell or its current screen is not a SalesPage.
    auto* page = home ? qobject_cast<SalesPage*>(home->currentScreen()) : nullptr;
    // The screen counts as ready once its quick products have loaded and the sale is not locked;
    // otherwise the helper returns null.
    if (!page || !waitFor([&] {
            return !page->cardProducts().empty() && !page->saleInProgress()->isLocked();
        }))
        return nullptr;
    return page;
}

} // namespace

TEST(CompanySwitch, TheShellSwitchesUnitFromTheMenuOrTheFooterWithoutSigningOut) {
    AppHarness harness;
    auto* home = harness.signInToShell("operador@kavrin.com.br", kStudio);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->menu()->isEntryOffered(MenuEntry::SwitchUnit));
    ASSERT_TRUE(home->footer()->unitButton()->isEnabled());
    // The sign-in count at this point; switching must not add to it.
    const auto signIns = harness.http.matching("/auth/v1/signin").size();

    // Nothing in the cart and no register open: the units at once, the one in use not offered.
    tapSwitchInMenu(home);
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    // Each unit other than the one in use is clickable and that one is not.
    for (auto* button : dialog->companyButtons())
        EXPECT_EQ(button->isEnabled(), button->text() != kStudio) << button->text().toStdString();
    home = chooseUnit(harness, kCentro);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_EQ(home->footer()->unitText(), QStringLiteral("Unidade: %1").arg(kCentro));
    EXPECT_EQ(harness.session.readInt(keys::companyId), 2);

    // And back through the footer's unit name.
    QTest::mouseClick(home->footer()->unitButton(), Qt::LeftButton);
    home = chooseUnit(harness, kStudio);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->footer()->unitText(), QStringLiteral("Unidade: %1").arg(kStudio));
    EXPECT_EQ(harness.session.readInt(keys::companyId), 1);
    EXPECT_EQ(harness.http.matching("/auth/v1/signin").size(), signIns) << "no new sign-in";
    // Three: one from the sign-in's unit choice and one for each switch.
    EXPECT_EQ(harness.http.matching("/users/change_company").size(), 3u);
}

TEST(CompanySwitch, AnOperatorOfOneUnitIsNotOfferedASwitch) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->menu()->isEntryOffered(MenuEntry::SwitchUnit));
    EXPECT_FALSE(home->footer()->unitButton()->isEnabled());
    // Calling the switch directly must still open nothing for a single-unit operator.
    home->switchUnit();
    EXPECT_EQ(harness.navigator().topDialog(), nullptr);
}

TEST(CompanySwitch, ACartAsksFirstAndWaitsInItsUnitForTheOperatorToComeBack) {
    AppHarness harness;
    auto* page = saleScreenReady(harness.signInToShell("operador@kavrin.com.br", kStudio));
    ASSERT_NE(page, nullptr);
    // The first quick item puts exactly one row in the cart.
    page->tapQuickItem(0);
    ASSERT_EQ(page->cartModel()->rowCount(), 1);
    // The item's name, looked for later in the recovery summary.
    const auto item = QString::fromStdString(page->cartModel()->cart().rows().front().name);

    // Asked first: staying keeps everything as it was.
    tapSwitchInMenu(harness.homePage());
    auto* question = harness.topDialog<QuestionDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains("venda em andamento"));
    // Cancel keeps the cart and the unit, so no dialog remains and no new change_company request
    // is made.
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(harness.navigator().topDialog(), nullptr);
    EXPECT_EQ(harness.http.matching("/users/change_company").size(), 1u); // the sign-in's own

    // Going ahead: the other unit starts with an empty sale.
    tapSwitchInMenu(harness.homePage());
    ASSERT_NE(harness.topDialog<QuestionDialog>(), nullptr);
    // Confirming goes on to the unit dialog.
    QTest::mouseClick(harness.topDialog<QuestionDialog>()->confirmButton(), Qt::LeftButton);
    auto* centro = saleScreenReady(chooseUnit(harness, kCentro));
    ASSERT_NE(centro, nullptr);
    EXPECT_EQ(centro->cartModel()->rowCount(), 0);
    // The other unit has no sale of its own to recover.
    EXPECT_EQ(harness.topDialog<RecoverSaleDialog>(), nullptr);

    // Back in the first unit the cart is offered back.
    tapSwitchInMenu(harness.homePage());
    ASSERT_NE(chooseUnit(harness, kStudio), nullptr);
    // Returning to the first unit brings up the recovery offer for the cart left there.
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<RecoverSaleDialog>() != nullptr; }));
    EXPECT_TRUE(harness.topDialog<RecoverSaleDialog>()->summary().contains(item));
}

TEST(CompanySwitch, AFailedSwitchFromTheShellLeavesItSpeakingForItsOwnUnit) {
    AppHarness harness;
    auto* home = harness.signInToShell("operador@kavrin.com.br", kStudio);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.sandbox.failNext("POST", "/private/v1/users/change_company", 500,
                                         R"({"messages":["falhou"]})"));
    tapSwitchInMenu(home);
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->companyButtons()[1], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    // The same HomePage object shows the shell was not rebuilt, and the stored unit stays 1.
    EXPECT_EQ(harness.homePage(), home);
    EXPECT_EQ(harness.session.readInt(keys::companyId), 1) << "the unit of the token held";
    EXPECT_EQ(home->footer()->unitText(), QStringLiteral("Unidade: %1").arg(kStudio));
}
