/*
 * Collects the shared look of the appointment views: state colours, the smaller entry font, and
 * the conversion of core rectangles to Qt ones. EntryPainter draws one entry box. paint draws the
 * border and the state stripe, then the avatar when the box leaves room for a start time beside
 * it, then the subject text. That text is laid out once into a QStaticText, cached under a key
 * built from the entry key, the text width and the wrapping mode. Callers call clearTexts or
 * setBaseFont when the entries or the font change, since the cache cannot tell.
 */
#include "app/views/appointments/calendar_paint.h"

#include "app/style/theme.h"
#include "app/views/appointments/avatar_pictures.h"

#include <QPainter>
#include <QRect>

namespace pdv::app {

namespace calendar_look {

QColor stateColour(core::AppointmentLook look) {
    switch (look) {
    case core::AppointmentLook::Late:
        return theme::danger;
    case core::AppointmentLook::Scheduled:
        return QColor(0x1E, 0x6F, 0xD9);
    case core::AppointmentLook::Confirmed:
        return theme::success;
    }
    // Any value outside the three named looks falls back to the Scheduled blue.
    return QColor(0x1E, 0x6F, 0xD9);
}

QFont entryFont(const QFont& base) {
    QFont font = base;
    // The size is 85% of the base size but never under 7 points: a 10-point base gives 8.5, and an
    // 8-point base gives 7.
    font.setPointSizeF(qMax(7.0, base.pointSizeF() * 0.85));
    return font;
}

QRect widgetRect(const core::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace calendar_look

EntryPainter::EntryPainter(AvatarPictures* avatars, const QFont& base)
    : avatars_(avatars), font_(calendar_look::entryFont(base)), metrics_(font_) {}

void EntryPainter::setBaseFont(const QFont& base) {
    font_ = calendar_look::entryFont(base);
    metrics_ = QFontMetrics(font_);
    texts_.clear();
}

void EntryPainter::paint(QPainter& painter, const QRect& box, const core::CalendarEntry& entry,
                         std::size_t key, qreal devicePixelRatio, bool focused) {
    painter.fillRect(box, Qt::white);
    painter.setPen(focused ? QPen(theme::primary, 2) : QPen(calendar_look::entryBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(focused ? box.adjusted(1, 1, -1, -1) : box.adjusted(0, 0, -1, -1));
    const int border = qMin(kStateBorder, box.width());
    painter.fillRect(QRect(box.x(), box.y(), border, box.height()),
                     calendar_look::stateColour(entry.look));

    int textLeft = box.x() + border + 3;
    // The avatar shrinks to the box height minus 4. Below 8 pixels it is left out.
    const int avatarSize = qMin(kAvatarSize, box.height() - 4);
    // In a narrow lane the start time matters more than the picture: the avatar gives way when
    // it would leave no room for "HH:mm".
    const int roomForTime = metrics_.horizontalAdvance(QStringLiteral("00:00")) + 2;
    // For example, a box 100 wide at x 0 has textLeft 8; after a 25 avatar, 99 - 3 - 37 = 59
    // pixels remain, and that must hold the width of "00:00" plus 2.
    const bool avatarFits = box.right() - 3 - (textLeft + avatarSize + 4) >= roomForTime;
    if (avatarSize >= 8 && avatarFits) {
        const auto avatar = core::subjectAvatar(entry.subject);
        const QPixmap picture =
            avatars_ ? avatars_->round(QString::fromUtf8(avatar.data(), qsizetype(avatar.size())),
                                       avatarSize, devicePixelRatio)
                     : QPixmap();
        // A box at most 31 high centres the avatar vertically, while a taller one pins it 3 pixels
        // below the top.
        const int top = box.height() <= kAvatarSize + 6 ? box.y() + (box.height() - avatarSize) / 2
                                                        : box.y() + 3;
        if (!picture.isNull())
            painter.drawPixmap(textLeft, top, picture);
        textLeft += avatarSize + 4;
    }
    const int textWidth = box.right() - 3 - textLeft;
    // Below 8 pixels of text room, nothing but the frame, stripe and avatar is drawn.
    if (textWidth < 8)
        return;
    const int lineHeight = metrics_.height();
    // Wrapped lines only where a line holds more than a few characters: a narrow lane shows one
    // elided line rather than a word broken letter by letter.
    const bool wraps = (box.height() - 4) / lineHeight >= 2 && textWidth >= kWrapWidth;
    const quint64 cacheKey =
        (quint64(key) << 32) | (quint64(textWidth & 0xFFFF) << 16) | quint64(wraps ? 1 : 0);
    auto it = texts_.find(cacheKey);
    if (it == texts_.end()) {
        const auto rest = core::subjectText(entry.subject);
        const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size())).trimmed();
        QStaticText laidOut;
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        if (wraps) {
            laidOut.setText(text);
            laidOut.setTextWidth(textWidth);
        } else {
            laidOut.setText(metrics_.elidedText(text, Qt::ElideRight, textWidth));
        }
        laidOut.prepare(QTransform(), font_);
        it = texts_.insert(cacheKey, laidOut);
    }
    painter.setFont(font_);
    painter.setPen(theme::text);
    // Text beside the avatar, centred on it while it is no taller than the avatar.
    const int band = qMin(box.height(), kAvatarSize + 6);
    const int textHeight = qMin(int(it->size().height()), box.height() - 4);
    const int textTop = textHeight < band ? box.y() + (band - textHeight) / 2 : box.y() + 3;
    if (!wraps) {
        painter.drawStaticText(textLeft, textTop, *it);
    } else {
        painter.save();
        // Wrapped text is clipped 2 pixels above the box bottom, so a last line that does not fit
        // is cut rather than spilling out.
        painter.setClipRect(box.adjusted(0, 0, 0, -2), Qt::IntersectClip);
        painter.drawStaticText(textLeft, textTop, *it);
        painter.restore();
    }
}

} // namespace pdv::app
