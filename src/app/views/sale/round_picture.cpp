/*
 * Renders a picture into a round pixmap. The square is sized in device pixels, clipped to a circle
 * and filled with the theme backdrop, and then the picture is scaled to cover the whole square and
 * centred on it.
 */
#include "app/views/sale/round_picture.h"

#include "app/style/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace pdv::app::sales {

QPixmap roundPicture(const QPixmap& picture, int size, qreal devicePixelRatio) {
    // Example: size 40 at ratio 1.5 gives 60 device pixels, and setting the ratio at the end makes
    // the pixmap still lay out as 40.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap round(pixels, pixels);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, pixels, pixels));
    painter.setClipPath(circle);
    painter.fillRect(round.rect(), theme::pictureBackdrop);
    // A null picture leaves only the backdrop circle.
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation);
        // Expanding makes the short side fill the square: a 120×60 picture at 60 pixels stays
        // 120×60 and is drawn at x = (60−120)/2 = −30, so its middle is what shows.
        painter.drawPixmap((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2, scaled);
    }
    painter.end();
    round.setDevicePixelRatio(devicePixelRatio);
    return round;
}

} // namespace pdv::app::sales
