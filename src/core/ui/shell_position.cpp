/*
 * Names the screen the home shell shows at a position; no position means the password form.
 */
#include "core/ui/shell_position.h"

namespace pdv::core {

std::string_view shellScreenTitle(std::optional<ShellPosition> position) {
    if (!position)
        return "Alterar Senha";
    switch (*position) {
    case ShellPosition::NovaVenda:
        return "Nova Venda";
    case ShellPosition::Vendas:
        return "Vendas";
    case ShellPosition::Clientes:
        return "Clientes";
    case ShellPosition::Agenda:
        return "Agenda";
    case ShellPosition::Lancamentos:
        return "Lançamentos";
    case ShellPosition::Caixas:
        return "Caixas";
    case ShellPosition::Materiais:
        return "Materiais";
    case ShellPosition::Produtos:
        return "Produtos";
    // This title differs from the menu's label "Por Profissional".
    case ShellPosition::PorProfissional:
        return "Vendas por profissional";
    }
    // Reached by a value outside the enumerators, such as an unchecked cast; it also gets the
    // password form's title.
    return "Alterar Senha";
}

} // namespace pdv::core
