/*
 * Describes the home shell's side menu as data: a fixed entry order, each entry's label, the group
 * each child unfolds from, the shell position it selects, and how it looks. menuEntryLook ties
 * these together. It marks an entry selected by comparing its position with the shell's integer
 * index, then, when offline, disables or fades the entries listed in its switch. Entries without a
 * position (the groups, "Trocar Unidade", "Alterar Senha" and "Sair") are never selected.
 */
#include "core/shell/home_menu.h"

#include <array>

namespace pdv::core {

namespace {

// Same order as the MenuEntry enumerators, so each group is directly followed by its children.
constexpr std::array kEntries = {
    MenuEntry::NewSale,    MenuEntry::Sales,
    MenuEntry::Customers,  MenuEntry::Agenda,
    MenuEntry::Finance,    MenuEntry::FinanceEntries,
    MenuEntry::Registers,  MenuEntry::SalesByProfessional,
    MenuEntry::Stock,      MenuEntry::Products,
    MenuEntry::Materials,  MenuEntry::MyProfile,
    MenuEntry::SwitchUnit, MenuEntry::ChangePassword,
    MenuEntry::SignOut,
};

} // namespace

std::span<const MenuEntry> menuEntries() {
    // The span points at a static array, so it stays valid for the program's life.
    return kEntries;
}

std::string_view menuLabel(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::NewSale:
        return "Nova Venda";
    case MenuEntry::Sales:
        return "Vendas";
    case MenuEntry::Customers:
        return "Clientes";
    case MenuEntry::Agenda:
        return "Agenda";
    case MenuEntry::Finance:
        return "Financeiro";
    case MenuEntry::FinanceEntries:
        return "Lançamentos";
    case MenuEntry::Registers:
        return "Caixas";
    case MenuEntry::SalesByProfessional:
        return "Por Profissional";
    case MenuEntry::Stock:
        return "Estoque";
    case MenuEntry::Products:
        return "Produtos";
    case MenuEntry::Materials:
        return "Materiais";
    case MenuEntry::MyProfile:
        return "Meu Perfil";
    case MenuEntry::SwitchUnit:
        return "Trocar Unidade";
    case MenuEntry::ChangePassword:
        return "Alterar Senha";
    case MenuEntry::SignOut:
        return "Sair";
    }
    // Reached only by a value outside the named enumerators, which yields an empty label.
    return {};
}

std::optional<MenuEntry> menuGroupOf(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::FinanceEntries:
    case MenuEntry::Registers:
    case MenuEntry::SalesByProfessional:
        // The three groups returned here are the three that isMenuGroup accepts.
        return MenuEntry::Finance;
    case MenuEntry::Products:
    case MenuEntry::Materials:
        return MenuEntry::Stock;
    case MenuEntry::SwitchUnit:
    case MenuEntry::ChangePassword:
        return MenuEntry::MyProfile;
    default:
        return std::nullopt;
    }
}

bool isMenuGroup(MenuEntry entry) {
    return entry == MenuEntry::Finance || entry == MenuEntry::Stock ||
           entry == MenuEntry::MyProfile;
}

std::optional<ShellPosition> menuPosition(MenuEntry entry) {
    switch (entry) {
    case MenuEntry::NewSale:
        return ShellPosition::NewSale;
    case MenuEntry::Sales:
        return ShellPosition::Sales;
    case MenuEntry::Customers:
        return ShellPosition::Customers;
    case MenuEntry::Agenda:
        return ShellPosition::Agenda;
    case MenuEntry::FinanceEntries:
        return ShellPosition::FinanceEntries;
    case MenuEntry::Registers:
        return ShellPosition::Registers;
    case MenuEntry::SalesByProfessional:
        return ShellPosition::SalesByProfessional;
    case MenuEntry::Products:
        return ShellPosition::Products;
    case MenuEntry::Materials:
        return ShellPosition::Materials;
    default:
        return std::nullopt;
    }
}

MenuEntryLook menuEntryLook(MenuEntry entry, bool connected, int selectedIndex) {
    MenuEntryLook look;
    const auto position = menuPosition(entry);
    // Selection is set before the connection check, so the open screen stays marked when offline
    // too. An index outside 0..8 (the password form) matches nothing.
    look.selected = position && toInt(*position) == selectedIndex;
    // Online, every entry keeps the defaults: enabled and not faded.
    if (connected)
        return look;
    switch (entry) {
    case MenuEntry::Sales:
    case MenuEntry::Customers:
    case MenuEntry::Agenda: // the connection rule of "Clientes"
        // For example, menuEntryLook(MenuEntry::Sales, false, 1) gives disabled, faded, grey text
        // and selected.
        look.enabled = false;
        look.faded = true;
        look.greyText = true;
        break;
    case MenuEntry::FinanceEntries:
    case MenuEntry::Registers:
    case MenuEntry::SalesByProfessional: // as its neighbours under "Financeiro"
    case MenuEntry::SwitchUnit:          // the switch is the backend's
        look.enabled = false;
        look.faded = true;
        break;
    case MenuEntry::Finance:
    case MenuEntry::MyProfile:
        look.faded = true; // still unfolds
        break;
    // NewSale, Stock, Products, Materials, ChangePassword and SignOut stay fully usable offline.
    default:
        break;
    }
    return look;
}

} // namespace pdv::core
