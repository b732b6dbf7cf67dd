#pragma once

namespace pdv::app {

class ShellScreens;

// Puts every area's working screen into the shell's table, at its position. Called once by the
// application object at start-up: listed here explicitly rather than by static initialisers, which
// a static library may drop.
void registerWorkingScreens(ShellScreens& screens);

} // namespace pdv::app
