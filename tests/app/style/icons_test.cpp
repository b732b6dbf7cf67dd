// Icons are outlines of the packaged icon font, so they must come out drawn, in their colour and
// inside their square whatever fonts the machine has.
#include "app/style/icons.h"

#include <QImage>
#include <gtest/gtest.h>

namespace pdv::app {
namespace {

// Sums up a pixmap's drawn pixels: how many have any alpha, their bounding box, and whether every
// fully opaque one is exactly the requested colour.
struct Ink {
    int pixels = 0;
    QRect box;
    bool onlyColour = true;
};

Ink inkOf(const QPixmap& pixmap, const QColor& colour) {
    // Converted to ARGB32 so pixelColor reads one known format, whatever the pixmap's own format
    // is.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++ink.pixels;
            ink.box = ink.box.united(QRect(x, y, 1, 1));
            // Only fully opaque pixels are compared, which leaves the partly transparent
            // antialiased edge pixels out of the colour check.
            if (pixel.alpha() == 255 && pixel.rgb() != colour.rgb())
                ink.onlyColour = false;
        }
    }
    return ink;
}

TEST(Icons, EveryIconIsDrawnInItsColourInsideItsSquare) {
    // A fixed colour other than black, so a glyph drawn in some default colour would fail
    // onlyColour.
    const QColor colour(0x0A, 0x7E, 0xA4);
    for (Icon icon : {Icon::Add,      Icon::ShoppingCart, Icon::People,        Icon::AttachMoney,
                      Icon::Storage,  Icon::Inventory,    Icon::Person,        Icon::ExitToApp,
                      Icon::Lock,     Icon::Wifi,         Icon::WifiOff,       Icon::Search,
                      Icon::Delete,   Icon::Edit,         Icon::Close,         Icon::CheckCircle,
                      Icon::Help,     Icon::History,      Icon::Undo,          Icon::Mail,
                      Icon::List,     Icon::Receipt,      Icon::Print,         Icon::CalendarToday,
                      Icon::Schedule, Icon::Computer,     Icon::Badge,         Icon::Email,
                      Icon::Phone,    Icon::Visibility,   Icon::VisibilityOff, Icon::ArrowBack,
                      Icon::Menu,     Icon::ExpandMore,   Icon::ExpandLess,    Icon::Cancel}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const QPixmap pixmap = icons::pixmap(icon, colour, 24);
        ASSERT_EQ(pixmap.size(), QSize(24, 24));
        const Ink ink = inkOf(pixmap, colour);
        // More than 8 pixels and fewer than all 576 of the square mark the result as a real glyph
        // rather than a blank or a filled block.
        EXPECT_GT(ink.pixels, 8) << "nothing drawn";
        EXPECT_LT(ink.pixels, 24 * 24) << "a filled square is not a glyph";
        EXPECT_TRUE(ink.onlyColour);
        // Material glyphs keep a margin of their em square: ink on every edge means the glyph
        // was placed off its square.
        EXPECT_FALSE(ink.box.left() == 0 && ink.box.right() == 23 && ink.box.top() == 0 &&
                     ink.box.bottom() == 23);
    }
}

TEST(Icons, SymmetricGlyphsSitInTheMiddleAtEverySizeAndRatio) {
    for (int size : {16, 22, 24, 48}) {
        for (qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(QStringLiteral("%1 px x%2").arg(size).arg(ratio).toStdString());
            const QPixmap pixmap = icons::pixmap(Icon::Add, Qt::black, size, ratio);
            // deviceIndependentSize divides by the ratio: a 48 px request at ratio 2 is 96x96
            // device pixels but reports 48x48.
            EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
            const Ink ink = inkOf(pixmap, Qt::black);
            ASSERT_GT(ink.pixels, 0);
            const QPointF centre = QRectF(ink.box).center();
            // The ink box is in device pixels, so the middle is size times ratio over 2; for 22 px
            // at ratio 2 that is 22, with a tolerance of 2 device pixels.
            const qreal middle = size * ratio / 2.0;
            EXPECT_NEAR(centre.x(), middle, 1.0 * ratio);
            EXPECT_NEAR(centre.y(), middle, 1.0 * ratio);
        }
    }
}

TEST(Icons, AnEmptySizeGivesAnEmptyPixmapRatherThanACrash) {
    // A zero size yields a null pixmap, and the call must return normally rather than crash.
    EXPECT_TRUE(icons::pixmap(Icon::Add, Qt::black, 0).isNull());
}

} // namespace
} // namespace pdv::app
