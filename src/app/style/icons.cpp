#include "app/style/icons.h"

#include "app/style/fonts.h"

#include <QPainter>

namespace pdv::app::icons {

QPixmap pixmap(Icon icon, const QColor& color, int size, qreal devicePixelRatio) {
    QPixmap result(QSize(size, size) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(fonts::icons(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter,
                     QString(QChar(static_cast<char16_t>(icon))));
    return result;
}

QIcon icon(Icon glyph, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(pixmap(glyph, color, size, 1.0));
    result.addPixmap(pixmap(glyph, color, size, 2.0));
    return result;
}

} // namespace pdv::app::icons
