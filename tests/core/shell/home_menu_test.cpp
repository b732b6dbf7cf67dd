/*
 * Checks the home menu model: which entries open a numbered shell screen, which are group headers
 * or actions with no screen, how entries nest under groups, and how each entry looks in an online
 * or offline session. It also checks the shell position numbers 0 to 8, the screen titles, and the
 * footer lines for unit, user, connection and version.
 */
#include "core/shell/footer_text.h"
#include "core/shell/home_menu.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace pdv::core;

TEST(HomeMenu, PositionsFollowTheMenuOrder) {
    EXPECT_EQ(menuPosition(MenuEntry::NewSale), ShellPosition::NewSale);
    EXPECT_EQ(menuPosition(MenuEntry::Sales), ShellPosition::Sales);
    EXPECT_EQ(menuPosition(MenuEntry::Customers), ShellPosition::Customers);
    EXPECT_EQ(menuPosition(MenuEntry::Agenda), ShellPosition::Agenda);
    EXPECT_EQ(menuLabel(MenuEntry::Agenda), "Agenda");
    EXPECT_EQ(menuEntries()[3], MenuEntry::Agenda); // right under "Clientes"
    EXPECT_EQ(menuPosition(MenuEntry::FinanceEntries), ShellPosition::FinanceEntries);
    EXPECT_EQ(menuPosition(MenuEntry::Registers), ShellPosition::Registers);
    EXPECT_EQ(menuPosition(MenuEntry::Products), ShellPosition::Products);
    EXPECT_EQ(menuPosition(MenuEntry::Materials), ShellPosition::Materials);
    EXPECT_EQ(menuPosition(MenuEntry::SalesByProfessional), ShellPosition::SalesByProfessional);
    // Group headers (Finance, Stock, MyProfile) and the actions for switching unit, changing
    // password and signing out have no shell position of their own.
    for (auto entry : {MenuEntry::Finance, MenuEntry::Stock, MenuEntry::MyProfile,
                       MenuEntry::SwitchUnit, MenuEntry::ChangePassword, MenuEntry::SignOut})
        EXPECT_EQ(menuPosition(entry), std::nullopt) << menuLabel(entry);
    EXPECT_EQ(menuGroupOf(MenuEntry::Registers), MenuEntry::Finance);
    EXPECT_EQ(menuGroupOf(MenuEntry::ChangePassword), MenuEntry::MyProfile);
    EXPECT_EQ(menuGroupOf(MenuEntry::SwitchUnit), MenuEntry::MyProfile);
    EXPECT_EQ(menuGroupOf(MenuEntry::SalesByProfessional), MenuEntry::Finance);
    EXPECT_EQ(menuGroupOf(MenuEntry::Materials), MenuEntry::Stock);
    EXPECT_EQ(menuLabel(MenuEntry::Materials), "Materiais");
    EXPECT_EQ(menuLabel(MenuEntry::SalesByProfessional), "Por Profissional");
    // Each group's children follow it in the menu.
    const auto entries = menuEntries();
    // Gives an entry's index in menuEntries; an entry not found would give entries.size().
    auto at = [&](MenuEntry entry) { return std::ranges::find(entries, entry) - entries.begin(); };
    EXPECT_EQ(at(MenuEntry::SalesByProfessional), at(MenuEntry::Registers) + 1);
    EXPECT_EQ(at(MenuEntry::Materials), at(MenuEntry::Products) + 1);
}

// Positions run from 0 (NewSale) to 8 (SalesByProfessional). Any other number gives nullopt, and a
// nullopt position is titled as the password form.
TEST(ShellPositions, NumberTheWorkingScreensAndLeaveThePasswordFormForTheRest) {
    EXPECT_EQ(shellPositionOf(0), ShellPosition::NewSale);
    EXPECT_EQ(shellPositionOf(8), ShellPosition::SalesByProfessional);
    EXPECT_EQ(toInt(ShellPosition::Products), 7);
    for (int outside : {-1, 9, 42})
        EXPECT_EQ(shellPositionOf(outside), std::nullopt) << outside;
    EXPECT_EQ(shellScreenTitle(ShellPosition::FinanceEntries), "Lançamentos");
    EXPECT_EQ(shellScreenTitle(std::nullopt), "Alterar Senha");
}

TEST(HomeMenu, OnlineEverythingActsAndOnlyTheCurrentPositionIsSelected) {
    for (auto entry : menuEntries()) {
        // The arguments are online set to true and a current position of 1, which is Sales. So
        // Sales must be the one selected entry.
        const auto look = menuEntryLook(entry, true, 1);
        EXPECT_TRUE(look.enabled) << menuLabel(entry);
        EXPECT_FALSE(look.faded) << menuLabel(entry);
        EXPECT_EQ(look.selected, entry == MenuEntry::Sales) << menuLabel(entry);
    }
}

TEST(HomeMenu, OfflineFadesAndDisablesTheNetworkScreens) {
    struct Case {
        MenuEntry entry;
        MenuEntryLook look;
    };
    // Offline, Sales, Customers and Agenda are disabled, faded and grey. The Finance group stays
    // enabled but faded while its children are disabled. Stock and its children stay fully usable,
    // and under MyProfile only SwitchUnit is disabled. Fields left out of an initializer take
    // MenuEntryLook's defaults.
    const Case cases[] = {
        {MenuEntry::NewSale, {.enabled = true, .selected = true}},
        {MenuEntry::Sales, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Customers, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Agenda, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Finance, {.enabled = true, .faded = true}},
        {MenuEntry::FinanceEntries, {.enabled = false, .faded = true}},
        {MenuEntry::Registers, {.enabled = false, .faded = true}},
        {MenuEntry::SalesByProfessional, {.enabled = false, .faded = true}},
        {MenuEntry::Stock, {.enabled = true}},
        {MenuEntry::Products, {.enabled = true}},
        {MenuEntry::Materials, {.enabled = true}},
        {MenuEntry::MyProfile, {.enabled = true, .faded = true}},
        {MenuEntry::SwitchUnit, {.enabled = false, .faded = true}},
        {MenuEntry::ChangePassword, {.enabled = true}},
        {MenuEntry::SignOut, {.enabled = true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuEntryLook(c.entry, false, 0), c.look) << menuLabel(c.entry);
}

TEST(FooterText, NamesTheUnitOfTheStoredCompanyId) {
    // Unit id 3 is not in the list, so the text ends right after the label; an unset id or an
    // empty list give the same result.
    const std::vector<Company> companies = {{.id = 1, .name = "Centro"},
                                            {.id = 2, .name = "Shopping Norte"}};
    EXPECT_EQ(footerUnitText(companies, 2), "Unidade: Shopping Norte");
    EXPECT_EQ(footerUnitText(companies, 3), "Unidade: ");
    EXPECT_EQ(footerUnitText(companies, std::nullopt), "Unidade: ");
    EXPECT_EQ(footerUnitText({}, 1), "Unidade: ");
    EXPECT_EQ(footerUserText("Ana"), "Usuário: Ana");
    EXPECT_EQ(footerUserText(std::nullopt), "Usuário: ");
    EXPECT_EQ(footerConnectionText(true), "Online");
    EXPECT_EQ(footerConnectionText(false), "Offline");
    EXPECT_EQ(footerVersionText("0.1.0"), "Versão: 0.1.0");
}
