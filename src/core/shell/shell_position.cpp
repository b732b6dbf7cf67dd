/*
 * Maps a working-screen position to the title shown for it, with no position standing for the
 * password form.
 */
#include "core/shell/shell_position.h"

namespace pdv::core {

std::string_view shellScreenTitle(std::optional<ShellPosition> position) {
    if (!position)
        return "Alterar Senha";
    switch (*position) {
    case ShellPosition::NewSale:
        return "Nova Venda";
    case ShellPosition::Sales:
        return "Vendas";
    case ShellPosition::Customers:
        return "Clientes";
    case ShellPosition::Agenda:
        return "Agenda";
    case ShellPosition::FinanceEntries:
        return "Lançamentos";
    case ShellPosition::Registers:
        return "Caixas";
    case ShellPosition::Materials:
        return "Materiais";
    case ShellPosition::Products:
        return "Produtos";
    // This title is longer than the menu's "Por Profissional" label for the same screen.
    case ShellPosition::SalesByProfessional:
        return "Vendas por profissional";
    }
    // Reached only by a value outside the enumerators; it gets the password form's title, as a
    // missing position does.
    return "Alterar Senha";
}

} // namespace pdv::core
