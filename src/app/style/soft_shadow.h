#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace pdv::app::theme {

// A soft shadow under a rounded card, drawn as a few translucent rounded rectangles that grow
// outwards. Unlike a graphics effect it costs a handful of fills: the card is not rendered
// off-screen and blurred again each time one of its children repaints (a blinking caret, a
// spinner).
struct SoftShadow {
    int spread = 12;   // how far the shadow reaches beyond the card, in pixels
    qreal offsetY = 4; // the light comes from above
    QColor colour{0, 0, 0, 40};
};

void paintSoftShadow(QPainter& painter, const QRectF& card, qreal radius,
                     const SoftShadow& shadow = {});

} // namespace pdv::app::theme
