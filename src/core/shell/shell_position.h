#pragma once

#include <optional>
#include <string_view>

namespace pdv::core {

// The working screens the home shell shows in its middle, by position. The shell takes a plain
// integer (the position it is opened at); any integer outside 0..8 shows the password form.
enum class ShellPosition : int {
    NewSale = 0,             // the sale screen
    Sales = 1,               // the sales list
    Customers = 2,           // customer search
    Agenda = 3,              // the appointment calendar
    FinanceEntries = 4,      // the entries list
    Registers = 5,           // the cash-register list
    Materials = 6,           // the materials list
    Products = 7,            // the products list
    SalesByProfessional = 8, // sales per professional
};

inline constexpr int shellPositionCount = 9;

constexpr int toInt(ShellPosition position) {
    return static_cast<int>(position);
}

// The working screen of an integer position; nullopt for the password form.
constexpr std::optional<ShellPosition> shellPositionOf(int position) {
    if (position < 0 || position >= shellPositionCount)
        return std::nullopt;
    return static_cast<ShellPosition>(position);
}

// The screen's name ("Nova Venda", "Vendas", ...); "Alterar Senha" for the password form.
std::string_view shellScreenTitle(std::optional<ShellPosition> position);

} // namespace pdv::core
