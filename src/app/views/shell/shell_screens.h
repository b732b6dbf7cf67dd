#pragma once

#include "core/shell/shell_position.h"

#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace pdv::app {

struct AppContext;

// The working screens the home shell shows in its middle, by position: a table each application
// object owns (so tests can put their own screens in it), filled once at start-up by
// registerWorkingScreens (application/working_screens.cpp). A position without a screen shows
// "Esta tela ainda não está disponível."; an integer outside 0..8 shows the password form.
class ShellScreens {
public:
    // A screen is built straight under the shell (`parent`): built apart and moved under it
    // afterwards, every widget of the screen would have its style and fonts worked out twice.
    using Builder = std::function<QWidget*(AppContext& context, QWidget* parent)>;

    // How long the shell keeps a screen once another position is chosen.
    enum class Lifetime {
        // Built anew each time its position is chosen.
        PerVisit,
        // Built once per shell and kept (hidden) while other positions are shown: the sale
        // screen, so that a glance at another screen never loses the cart.
        WhileShellLives,
    };

    void add(core::ShellPosition position, Builder builder, Lifetime lifetime = Lifetime::PerVisit);

    bool has(core::ShellPosition position) const;
    Lifetime lifetime(core::ShellPosition position) const;

    // A new screen for an integer position under `parent`: the registered one, the "not
    // available" screen, or (outside 0..8) the password form.
    QWidget* build(int position, AppContext& context, QWidget* parent) const;

private:
    struct Entry {
        Builder builder;
        Lifetime lifetime = Lifetime::PerVisit;
    };
    std::array<Entry, core::shellPositionCount> entries_;
};

// The screen's title for an integer position ("Nova Venda", ..., "Alterar Senha").
QString shellScreenTitle(int position);

} // namespace pdv::app
