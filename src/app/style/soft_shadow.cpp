#include "app/style/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pdv::app::theme {

void paintSoftShadow(QPainter& painter, const QRectF& card, qreal radius,
                     const SoftShadow& shadow) {
    if (shadow.spread <= 0 || shadow.colour.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF base = card.translated(0, shadow.offsetY);
    // Rings drawn one over another: a point d pixels outside the card lies under spread - d of
    // them, so the shade fades evenly to nothing, and right at the card it reaches the colour's
    // alpha.
    const int rings = shadow.spread;
    const qreal alphaPerRing = 1.0 - std::pow(1.0 - shadow.colour.alphaF(), 1.0 / rings);
    QColor ring = shadow.colour;
    ring.setAlphaF(alphaPerRing);
    painter.setBrush(ring);
    for (int i = rings; i >= 1; --i) {
        const qreal grow = i;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

} // namespace pdv::app::theme
