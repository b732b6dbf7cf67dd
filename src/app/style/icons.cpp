#include "app/style/icons.h"

#include "app/style/fonts.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QResource>

namespace pdv::app::icons {

namespace {

// The packaged icon font, read straight from the resources. Glyphs are drawn as outlines from
// this one file, so an icon looks the same whatever icon fonts the system has installed (a
// system copy can be a compressed web font that costs a full decompression on first use).
const QRawFont& iconFont() {
    static const QRawFont font = [] {
        fonts::loadBundled(); // registers the resources
        QResource resource(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          static_cast<qsizetype>(resource.size()))
                : resource.uncompressedData();
        return QRawFont(data, 64);
    }();
    return font;
}

// The icon font at a pixel size; each size is set up once (setting a size makes a new font
// engine), as menus and buttons draw the same few sizes again at every refresh.
const QRawFont& iconFontAt(int pixelSize) {
    static QHash<int, QRawFont> bySize;
    auto found = bySize.find(pixelSize);
    if (found == bySize.end()) {
        QRawFont font = iconFont();
        if (font.isValid())
            font.setPixelSize(pixelSize);
        found = bySize.insert(pixelSize, font);
    }
    return *found;
}

} // namespace

QPixmap pixmap(Icon icon, const QColor& color, int size, qreal devicePixelRatio) {
    QPixmap result(QSize(size, size) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    if (size <= 0)
        return result;
    const QRawFont& font = iconFontAt(size);
    if (!font.isValid())
        return result; // an empty icon rather than a wrong one
    const auto glyphs = font.glyphIndexesForString(QString(QChar(static_cast<char16_t>(icon))));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return result;
    // The glyphs are drawn on a square em: the baseline sits at the ascent, and the advance is
    // centred across the square.
    const QPainterPath outline = font.pathForGlyph(glyphs.first());
    const auto advances = font.advancesForGlyphIndexes(glyphs);
    const qreal advance = advances.isEmpty() ? size : advances.first().x();
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((size - advance) / 2.0,
                      (size - font.ascent() - font.descent()) / 2.0 + font.ascent());
    painter.fillPath(outline, color);
    return result;
}

QIcon icon(Icon glyph, const QColor& color, int size) {
    // Lists ask for the same few icons on every row they place: each one is drawn once. The
    // program uses a handful of glyphs, colours and sizes, so the cache stays small.
    static QHash<quint64, QIcon> drawn;
    // The pixmaps go with the application, not after it.
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { drawn.clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);
    const quint64 key = (quint64(static_cast<char16_t>(glyph)) << 48) |
                        (quint64(size & 0xFFFF) << 32) | color.rgba();
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        QIcon result;
        result.addPixmap(pixmap(glyph, color, size, 1.0));
        result.addPixmap(pixmap(glyph, color, size, 2.0));
        found = drawn.insert(key, result);
    }
    return *found;
}

} // namespace pdv::app::icons
