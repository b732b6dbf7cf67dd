/*
 * Maps menu positions to screen builders that the screen areas register. It builds the middle
 * screen for a position, falling back to a password form or an unavailable placeholder.
 */
#include "app/views/home/shell_screens.h"

#include "app/views/home/unavailable_screen.h"
#include "app/views/users/change_password_modal.h"

#include <map>

namespace pdv::app {

namespace {

std::map<int, ShellScreenBuilder>& builders() {
    // A function-local static is created on first use, so registrations from any translation unit
    // find it ready.
    static std::map<int, ShellScreenBuilder> table;
    return table;
}

} // namespace

void registerShellScreen(int position, ShellScreenBuilder builder) {
    // Registering the same position again replaces the earlier builder.
    builders()[position] = std::move(builder);
}

QWidget* buildShellScreen(int position, AppContext& context) {
    // A registered, non-empty builder wins, even for a position outside 0 to 8.
    if (const auto it = builders().find(position); it != builders().end() && it->second)
        return it->second(context);
    // Without a builder, any position below 0 or above 8 (such as 9 or -1) gets a password form
    // that cannot be dismissed.
    if (position < 0 || position > 8) {
        auto* form = new ChangePasswordModal(context);
        form->setDismissible(false);
        return form;
    }
    return new UnavailableScreen(shellScreenTitle(position));
}

QString shellScreenTitle(int position) {
    switch (position) {
    case 0:
        return QStringLiteral("Nova Venda");
    case 1:
        return QStringLiteral("Vendas");
    case 2:
        return QStringLiteral("Clientes");
    case 3:
        return QStringLiteral("Agenda");
    case 4:
        return QStringLiteral("Lançamentos");
    case 5:
        return QStringLiteral("Caixas");
    case 6:
        return QStringLiteral("Materiais");
    case 7:
        return QStringLiteral("Produtos");
    case 8:
        return QStringLiteral("Vendas por profissional");
    default:
        return QStringLiteral("Alterar Senha");
    }
}

} // namespace pdv::app
