#pragma once

#include <QFont>
#include <QString>

namespace pdv::app::fonts {

// Registers the fonts carried in the resources (Roboto, Material Icons). Safe to call again.
void loadBundled();

// The body font: Roboto 10 pt.
QFont body();
// The icon font at a pixel size.
QFont icons(int pixelSize);

} // namespace pdv::app::fonts
