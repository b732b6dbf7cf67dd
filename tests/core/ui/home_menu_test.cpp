/*
 * Pins down the home menu model. Each menu entry maps to a shell position, and group headers and
 * account actions map to none. Children are listed right after their group's previous child. Shell
 * positions are numbered 0 to 8, and the password form is the title when there is no position. The
 * tests also cover how each entry looks online and offline, and the four footer texts.
 */
#include "core/ui/footer_text.h"
#include "core/ui/home_menu.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace pdv::core;

TEST(HomeMenu, PositionsFollowTheMenuOrder) {
    EXPECT_EQ(menuPosition(MenuEntry::NovaVenda), ShellPosition::NovaVenda);
    EXPECT_EQ(menuPosition(MenuEntry::Vendas), ShellPosition::Vendas);
    EXPECT_EQ(menuPosition(MenuEntry::Clientes), ShellPosition::Clientes);
    EXPECT_EQ(menuPosition(MenuEntry::Agenda), ShellPosition::Agenda);
    EXPECT_EQ(menuLabel(MenuEntry::Agenda), "Agenda");
    // Agenda is at index 3 of menuEntries, directly after Clientes. An entry inserted above it
    // moves this index and fails the check.
    EXPECT_EQ(menuEntries()[3], MenuEntry::Agenda); // right under "Clientes"
    EXPECT_EQ(menuPosition(MenuEntry::Lancamentos), ShellPosition::Lancamentos);
    EXPECT_EQ(menuPosition(MenuEntry::Caixas), ShellPosition::Caixas);
    EXPECT_EQ(menuPosition(MenuEntry::Produtos), ShellPosition::Produtos);
    EXPECT_EQ(menuPosition(MenuEntry::Materiais), ShellPosition::Materiais);
    EXPECT_EQ(menuPosition(MenuEntry::PorProfissional), ShellPosition::PorProfissional);
    // Group headers (Financeiro, Estoque, MeuPerfil) and the account actions TrocarUnidade,
    // AlterarSenha and Sair have no shell position, so menuPosition gives nullopt for each.
    for (auto entry : {MenuEntry::Financeiro, MenuEntry::Estoque, MenuEntry::MeuPerfil,
                       MenuEntry::TrocarUnidade, MenuEntry::AlterarSenha, MenuEntry::Sair})
        EXPECT_EQ(menuPosition(entry), std::nullopt) << menuLabel(entry);
    EXPECT_EQ(menuGroupOf(MenuEntry::Caixas), MenuEntry::Financeiro);
    EXPECT_EQ(menuGroupOf(MenuEntry::AlterarSenha), MenuEntry::MeuPerfil);
    EXPECT_EQ(menuGroupOf(MenuEntry::TrocarUnidade), MenuEntry::MeuPerfil);
    EXPECT_EQ(menuGroupOf(MenuEntry::PorProfissional), MenuEntry::Financeiro);
    EXPECT_EQ(menuGroupOf(MenuEntry::Materiais), MenuEntry::Estoque);
    EXPECT_EQ(menuLabel(MenuEntry::Materiais), "Materiais");
    EXPECT_EQ(menuLabel(MenuEntry::PorProfissional), "Por Profissional");
    // Each group's children follow it in the menu.
    const auto entries = menuEntries();
    // at gives an entry's index in menuEntries. A missing entry yields the list's size, which
    // makes the adjacency checks fail instead of reading out of range.
    auto at = [&](MenuEntry entry) { return std::ranges::find(entries, entry) - entries.begin(); };
    // PorProfissional must follow Caixas, and Materiais must follow Produtos. A child added to
    // either group has to keep these orders.
    EXPECT_EQ(at(MenuEntry::PorProfissional), at(MenuEntry::Caixas) + 1);
    EXPECT_EQ(at(MenuEntry::Materiais), at(MenuEntry::Produtos) + 1);
}

// shellPositionOf accepts 0 through 8 only. toInt goes the other way, so Produtos is 7 and
// PorProfissional, at 8, is the last working screen.
TEST(ShellPositions, NumberTheWorkingScreensAndLeaveThePasswordFormForTheRest) {
    EXPECT_EQ(shellPositionOf(0), ShellPosition::NovaVenda);
    EXPECT_EQ(shellPositionOf(8), ShellPosition::PorProfissional);
    EXPECT_EQ(toInt(ShellPosition::Produtos), 7);
    for (int outside : {-1, 9, 42})
        EXPECT_EQ(shellPositionOf(outside), std::nullopt) << outside;
    EXPECT_EQ(shellScreenTitle(ShellPosition::Lancamentos), "Lançamentos");
    // With no shell position, the title is the one of the password form.
    EXPECT_EQ(shellScreenTitle(std::nullopt), "Alterar Senha");
}

// The arguments are the entry, online, and the current shell index. Index 1 is Vendas, so Vendas
// is the only selected entry, and online nothing is disabled or faded.
TEST(HomeMenu, OnlineEverythingActsAndOnlyTheCurrentPositionIsSelected) {
    for (auto entry : menuEntries()) {
        const auto look = menuEntryLook(entry, true, 1);
        EXPECT_TRUE(look.enabled) << menuLabel(entry);
        EXPECT_FALSE(look.faded) << menuLabel(entry);
        EXPECT_EQ(look.selected, entry == MenuEntry::Vendas) << menuLabel(entry);
    }
}

// Offline with index 0 (NovaVenda), Vendas, Clientes and Agenda are disabled with grey text.
// Financeiro stays enabled but faded, and its children are disabled and faded without grey text.
// Estoque and its children keep full use. Under the faded MeuPerfil, only TrocarUnidade is
// disabled.
TEST(HomeMenu, OfflineFadesAndDisablesTheNetworkScreens) {
    struct Case {
        MenuEntry entry;
        MenuEntryLook look;
    };
    const Case cases[] = {
        {MenuEntry::NovaVenda, {.enabled = true, .selected = true}},
        {MenuEntry::Vendas, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Clientes, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Agenda, {.enabled = false, .faded = true, .greyText = true}},
        {MenuEntry::Financeiro, {.enabled = true, .faded = true}},
        {MenuEntry::Lancamentos, {.enabled = false, .faded = true}},
        {MenuEntry::Caixas, {.enabled = false, .faded = true}},
        {MenuEntry::PorProfissional, {.enabled = false, .faded = true}},
        {MenuEntry::Estoque, {.enabled = true}},
        {MenuEntry::Produtos, {.enabled = true}},
        {MenuEntry::Materiais, {.enabled = true}},
        {MenuEntry::MeuPerfil, {.enabled = true, .faded = true}},
        {MenuEntry::TrocarUnidade, {.enabled = false, .faded = true}},
        {MenuEntry::AlterarSenha, {.enabled = true}},
        {MenuEntry::Sair, {.enabled = true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuEntryLook(c.entry, false, 0), c.look) << menuLabel(c.entry);
}

// footerUnitText looks the stored id up in the company list. An id not in the list, no id, or an
// empty list all give the bare "Unidade: " label instead of failing. A missing user name gives the
// bare user label in the same way.
TEST(FooterText, NamesTheUnitOfTheStoredCompanyId) {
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
