#pragma once

#include <QPixmap>

namespace pdv::app::sales {

// A picture cut to a circle of `size` pixels (device-independent), covering it like a photo in a
// round frame: the middle of the picture, scaled to fill.
QPixmap roundPicture(const QPixmap& picture, int size, qreal devicePixelRatio = 1.0);

} // namespace pdv::app::sales
