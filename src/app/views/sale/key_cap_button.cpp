/*
 * Paints a push button whose centred content is a rounded key cap holding key_ in a smaller bold
 * font, a 6-pixel gap, and then the text. The text is cleared before drawControl, so the style
 * draws only the button's frame and background. sizeHint widens the base hint by the cap and the
 * gap, so the content still fits.
 */
#include "app/views/sale/key_cap_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace pdv::app {

namespace {
constexpr int kCapGap = 6;
} // namespace

KeyCapButton::KeyCapButton(const QString& text, const QString& key, QWidget* parent)
    : QPushButton(text, parent), key_(key) {
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(true);
    setToolTip(QStringLiteral("%1 (%2)").arg(text, key));
}

// Uses 80% of the button's point size in bold, plus 5 pixels of padding on each side. paintEvent
// builds the same font, so the drawn and measured widths agree.
int KeyCapButton::capWidth() const {
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    small.setBold(true);
    return QFontMetrics(small).horizontalAdvance(key_) + 10;
}

QSize KeyCapButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    return {base.width() + capWidth() + kCapGap, base.height()};
}

void KeyCapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    small.setBold(true);
    const QFontMetrics textMetrics(font());
    const int total = capWidth() + kCapGap + textMetrics.horizontalAdvance(text());
    // Cap, gap and text are centred as one block; when they are wider than the button, x goes
    // negative and the block overflows on both sides.
    int x = (width() - total) / 2;
    // A disabled button uses the disabled palette's text colour for both the cap and the text.
    const QColor ink = option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText);
    // The cap is 20 pixels tall and centred vertically. Its frame is inset half a pixel so the
    // 1-pixel antialiased line falls on whole pixels, and it is drawn in the text colour at alpha
    // 150.
    const QRect cap(x, height() / 2 - 10, capWidth(), 20);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(cap).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QColor capInk = ink;
    capInk.setAlpha(150);
    painter.setPen(QPen(capInk, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    painter.setFont(small);
    painter.drawText(cap, Qt::AlignCenter, key_);
    x += capWidth() + kCapGap;
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace pdv::app
