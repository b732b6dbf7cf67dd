#pragma once

#include "core/shell/shell_position.h"

#include <optional>
#include <span>
#include <string_view>

namespace pdv::core {

// The entries of the home shell's side menu, top to bottom (groups followed by their children).
enum class MenuEntry {
    NewSale,
    Sales,
    Customers,
    Agenda,
    Finance,
    FinanceEntries,
    Registers,
    SalesByProfessional,
    Stock,
    Products,
    Materials,
    MyProfile,
    SwitchUnit,
    ChangePassword,
    SignOut,
};

// Every entry in menu order.
std::span<const MenuEntry> menuEntries();

// The text the menu shows.
std::string_view menuLabel(MenuEntry entry);

// The group an entry unfolds from; nullopt for top-level entries.
std::optional<MenuEntry> menuGroupOf(MenuEntry entry);
bool isMenuGroup(MenuEntry entry);

// The shell position an entry selects; nullopt for groups, "Trocar Unidade", "Alterar Senha" and
// "Sair".
std::optional<ShellPosition> menuPosition(MenuEntry entry);

// How an entry is drawn and whether a tap acts, given the connection state the menu was last
// built with and the shell's current position.
struct MenuEntryLook {
    bool enabled = true; // a tap acts (groups unfold)
    bool faded = false;  // label and icon at half opacity
    bool greyText = false;
    bool selected = false;

    bool operator==(const MenuEntryLook&) const = default;
};

MenuEntryLook menuEntryLook(MenuEntry entry, bool connected, int selectedIndex);

} // namespace pdv::core
