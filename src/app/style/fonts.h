#pragma once

#include <QFont>
#include <QString>

namespace pdv::app::fonts {

// Registers the packaged Roboto when the system lacks it, and the program's resources. Safe to
// call again.
void loadBundled();

// The body font: Roboto 10 pt.
QFont body();

} // namespace pdv::app::fonts
