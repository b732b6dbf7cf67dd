#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pdv::app {

struct AppContext;

// The working screens the home shell shows in its middle, by menu position. A screen's area
// registers its builder here at start (see registerShellScreen); a position without one shows
// "Esta tela ainda não está disponível.".
using ShellScreenBuilder = std::function<QWidget*(AppContext& context)>;

// Positions 0 to 8; any other position shows the password-change form.
void registerShellScreen(int position, ShellScreenBuilder builder);

// A new screen for `position`.
QWidget* buildShellScreen(int position, AppContext& context);

// The screen's name for a position ("Nova Venda", "Vendas", ...).
QString shellScreenTitle(int position);

} // namespace pdv::app
