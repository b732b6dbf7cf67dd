#pragma once

#include "core/agenda/calendar_entries.h"
#include "core/agenda/calendar_layout.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>

class QPainter;
class QRect;

namespace pdv::app {

class AvatarPictures;

namespace calendar_look {

// The state colours of the legend and of the entries' left borders.
QColor stateColour(core::AppointmentLook look);

inline const QColor gridLine{0xE2, 0xE6, 0xE9};
inline const QColor hourLine{0xD5, 0xDA, 0xDE};
inline const QColor nonWorkingDay{0xF3, 0xF5, 0xF6};
inline const QColor outsideMonth{0xF8, 0xF9, 0xFA};
inline const QColor entryBorder{0xC5, 0xCD, 0xD2};
inline const QColor headerText{0x5F, 0x6B, 0x73};

// The small type of the entries.
QFont entryFont(const QFont& base);

// A box of the core's calendar layout in widget coordinates.
QRect widgetRect(const core::Rect& rect);

} // namespace calendar_look

// Draws one calendar entry the way all three views show it: a white box with a 5-wide left border
// in the entry's state colour and thin borders elsewhere, the professional's round avatar (25 by
// 25, smaller when the box is lower) and the text in small type: one elided line in a low box,
// wrapped lines in a tall one. The texts laid out are kept per entry and width, so a repaint (a
// scroll step) lays out nothing again.
class EntryPainter {
public:
    explicit EntryPainter(AvatarPictures* avatars, const QFont& base);

    // Forgets the laid-out texts (new entries, a new font).
    void clearTexts() { texts_.clear(); }
    void setBaseFont(const QFont& base);

    // `key` names the entry among those of the view (its index), for the text cache.
    void paint(QPainter& painter, const QRect& box, const core::CalendarEntry& entry,
               std::size_t key, qreal devicePixelRatio, bool focused = false);

    static constexpr int kAvatarSize = 25;
    static constexpr int kStateBorder = 5;
    static constexpr int kWrapWidth = 60;

private:
    AvatarPictures* avatars_;
    QFont font_;
    QFontMetrics metrics_;
    QHash<quint64, QStaticText> texts_;
};

} // namespace pdv::app
