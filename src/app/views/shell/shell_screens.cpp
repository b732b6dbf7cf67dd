/*
 * Keeps one builder and lifetime per shell position, in a fixed array indexed by the position's
 * integer. add replaces whatever that position held. build turns any integer into a widget: an
 * unknown position gives a non-dismissible ChangePasswordDialog, a registered one its builder's
 * screen, and any other the "not available" screen.
 */
#include "app/views/shell/shell_screens.h"

#include "app/views/shell/change_password_dialog.h"
#include "app/views/shell/unavailable_screen.h"

namespace pdv::app {

void ShellScreens::add(core::ShellPosition position, Builder builder, Lifetime lifetime) {
    // Adding a position twice keeps only the last builder and lifetime.
    entries_[std::size_t(core::toInt(position))] = {std::move(builder), lifetime};
}

bool ShellScreens::has(core::ShellPosition position) const {
    // An empty std::function means nothing is registered there.
    return bool(entries_[std::size_t(core::toInt(position))].builder);
}

ShellScreens::Lifetime ShellScreens::lifetime(core::ShellPosition position) const {
    return entries_[std::size_t(core::toInt(position))].lifetime;
}

QWidget* ShellScreens::build(int position, AppContext& context, QWidget* parent) const {
    const auto known = core::shellPositionOf(position);
    // Integers with no known position, such as -1 or 9, get the password form.
    if (!known) {
        auto* form = new ChangePasswordDialog(context, parent);
        // The form is shown as a screen in the shell, so it cannot be dismissed.
        form->setDismissible(false);
        return form;
    }
    // Indexing by `position` is within bounds here, because it is known.
    if (const auto& entry = entries_[std::size_t(position)]; entry.builder)
        return entry.builder(context, parent);
    return new UnavailableScreen(shellScreenTitle(position), parent);
}

QString shellScreenTitle(int position) {
    const auto title = core::shellScreenTitle(core::shellPositionOf(position));
    // Built from the pointer and the length, decoded as UTF-8.
    return QString::fromUtf8(title.data(), qsizetype(title.size()));
}

} // namespace pdv::app
