#pragma once

#include <optional>
#include <string_view>

namespace pdv::core {

// The working screens the home shell shows in its middle, by position. The shell takes a plain
// integer (the position it is opened at); any integer outside 0..8 shows the password form.
enum class ShellPosition : int {
    NovaVenda = 0,       // the sale screen
    Vendas = 1,          // the sales list
    Clientes = 2,        // customer search
    Agenda = 3,          // the appointment calendar
    Lancamentos = 4,     // the entries list
    Caixas = 5,          // the cash-register list
    Materiais = 6,       // the materials list
    Produtos = 7,        // the products list
    PorProfissional = 8, // sales per professional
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
