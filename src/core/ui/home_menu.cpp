/*
 * Describes the home menu: its fixed order, each entry's label, the heading it folds under, the
 * shell position it opens, and its look. Financeiro, Estoque and MeuPerfil are the headings. The
 * look takes the selection from menuPosition and, when offline, adds per-entry rules.
 */
#include "core/ui/home_menu.h"

#include <array>

namespace pdv::core {

namespace {

// This array's order is the order menuEntries hands out. A new entry also needs a case in
// menuLabel, or its label is empty. It needs one in menuPosition if it opens a screen.
constexpr std::array kEntries = {
    MenuEntry::NovaVenda,     MenuEntry::Vendas,          MenuEntry::Clientes,
    MenuEntry::Agenda,        MenuEntry::Financeiro,      MenuEntry::Lancamentos,
    MenuEntry::Caixas,        MenuEntry::PorProfissional, MenuEntry::Estoque,
    MenuEntry::Produtos,      MenuEntry::Materiais,       MenuEntry::MeuPerfil,
    MenuEntry::TrocarUnidade, MenuEntry::AlterarSenha,    MenuEntry::Sair,
};

} // namespace

std::span<const MenuEntry> menuEntries() {
    return kEntries;
}

std::string_view menuLabel(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::NovaVenda:
        return "Nova Venda";
    case MenuEntry::Vendas:
        return "Vendas";
    case MenuEntry::Clientes:
        return "Clientes";
    case MenuEntry::Agenda:
        return "Agenda";
    case MenuEntry::Financeiro:
        return "Financeiro";
    case MenuEntry::Lancamentos:
        return "Lançamentos";
    case MenuEntry::Caixas:
        return "Caixas";
    case MenuEntry::PorProfissional:
        return "Por Profissional";
    case MenuEntry::Estoque:
        return "Estoque";
    case MenuEntry::Produtos:
        return "Produtos";
    case MenuEntry::Materiais:
        return "Materiais";
    case MenuEntry::MeuPerfil:
        return "Meu Perfil";
    case MenuEntry::TrocarUnidade:
        return "Trocar Unidade";
    case MenuEntry::AlterarSenha:
        return "Alterar Senha";
    case MenuEntry::Sair:
        return "Sair";
    }
    // Reached only for a value outside the enumerators, which gets an empty label.
    return {};
}

std::optional<MenuEntry> menuGroupOf(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::Lancamentos:
    case MenuEntry::Caixas:
    case MenuEntry::PorProfissional:
        return MenuEntry::Financeiro;
    case MenuEntry::Produtos:
    case MenuEntry::Materiais:
        return MenuEntry::Estoque;
    case MenuEntry::TrocarUnidade:
    case MenuEntry::AlterarSenha:
        return MenuEntry::MeuPerfil;
    // Headings and top-level entries fold under nothing.
    default:
        return std::nullopt;
    }
}

bool isMenuGroup(MenuEntry entry) {
    return entry == MenuEntry::Financeiro || entry == MenuEntry::Estoque ||
           entry == MenuEntry::MeuPerfil;
}

std::optional<ShellPosition> menuPosition(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::NovaVenda:
        return ShellPosition::NovaVenda;
    case MenuEntry::Vendas:
        return ShellPosition::Vendas;
    case MenuEntry::Clientes:
        return ShellPosition::Clientes;
    case MenuEntry::Agenda:
        return ShellPosition::Agenda;
    case MenuEntry::Lancamentos:
        return ShellPosition::Lancamentos;
    case MenuEntry::Caixas:
        return ShellPosition::Caixas;
    case MenuEntry::PorProfissional:
        return ShellPosition::PorProfissional;
    case MenuEntry::Produtos:
        return ShellPosition::Produtos;
    case MenuEntry::Materiais:
        return ShellPosition::Materiais;
    // Headings, Trocar Unidade, Alterar Senha and Sair open no working screen of the shell.
    default:
        return std::nullopt;
    }
}

MenuEntryLook menuEntryLook(MenuEntry entry, bool connected, int selectedIndex) {
    MenuEntryLook look;
    const auto position = menuPosition(entry);
    // An entry without a position is never marked selected, and a selectedIndex outside 0..8
    // selects nothing.
    look.selected = position && toInt(*position) == selectedIndex;
    // When connected, the look keeps its defaults apart from the selection.
    if (connected)
        return look;
    // Offline, NovaVenda, Estoque, Produtos, Materiais, AlterarSenha and Sair fall to the default
    // case and look as when connected.
    switch (entry) {
    case MenuEntry::Vendas:
    case MenuEntry::Clientes:
    case MenuEntry::Agenda: // the connection rule of "Clientes"
        look.enabled = false;
        look.faded = true;
        look.greyText = true;
        break;
    case MenuEntry::Lancamentos:
    case MenuEntry::Caixas:
    case MenuEntry::PorProfissional: // as its neighbours under "Financeiro"
    case MenuEntry::TrocarUnidade:   // the switch is the backend's
        look.enabled = false;
        look.faded = true;
        break;
    // The headings are only faded, not disabled, so they can still be opened to show their
    // entries.
    case MenuEntry::Financeiro:
    case MenuEntry::MeuPerfil:
        look.faded = true; // still unfolds
        break;
    default:
        break;
    }
    return look;
}

} // namespace pdv::core
