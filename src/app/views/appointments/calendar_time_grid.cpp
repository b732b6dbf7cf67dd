/*
 * Draws a scrollable grid of hour rows with one column per visible day, for both the day and the
 * week view; view_ decides which days core::visibleDays yields. The appointments are drawn as
 * boxes that core::layoutTimeGrid places. setDisplay moves the selected day and hour, and relayout
 * recomputes the boxes only when the visible days change. Painting uses frame(), which combines
 * the viewport size, day count and scroll bar value into a TimeGridGeometry. Clicks and keys
 * become entryTapped, slotTapped or selectionMoved signals, while Tab and Backtab step a keyboard
 * focus through the boxes before focus leaves the widget.
 */
#include "app/views/appointments/calendar_time_grid.h"

#include "app/platform/qt_text.h"
#include "app/style/theme.h"
#include "core/agenda/calendar_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace pdv::app {

namespace {

// Days whose weekdayOf is 0 or 6 get the non-working shade in both the header and the hour area.
bool isNonWorkingDay(std::int64_t day) {
    const int weekday = core::weekdayOf(day);
    return weekday == 0 || weekday == 6;
}

} // namespace

CalendarTimeGrid::CalendarTimeGrid(core::CalendarView view, AvatarPictures* avatars,
                                   QWidget* parent)
    : QAbstractScrollArea(parent), view_(view), painter_(avatars, font()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The columns are laid out from the viewport width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::PointingHandCursor);
    // One arrow step of the scroll bar moves half an hour.
    verticalScrollBar()->setSingleStep(core::TimeGridGeometry{}.hourHeight / 2);
    // The grid starts at 8:00 of day 0 until the screen sets the real date.
    setDisplay(0, 8);
}

void CalendarTimeGrid::setDataSource(AppointmentSource source) {
    source_ = std::move(source);
    painter_.clearTexts();
    relayout();
}

void CalendarTimeGrid::setDisplay(std::int64_t day, int hour) {
    displayDay_ = day;
    // The hour is kept in 0..23. The boxes are laid out again only when the visible days change.
    displayHour_ = std::clamp(hour, 0, 23);
    const auto days = core::visibleDays(view_, day);
    if (days != days_) {
        days_ = days;
        relayout();
    } else {
        viewport()->update();
    }
}

void CalendarTimeGrid::setToday(std::int64_t day) {
    today_ = day;
    viewport()->update();
}

void CalendarTimeGrid::scrollToHour(int hour) {
    // Until the viewport is taller than the header, there is no hour area to scroll in. The hour
    // is kept, and resizeEvent retries it.
    if (viewport()->height() <= core::TimeGridGeometry{}.headerHeight) {
        pendingScrollHour_ = hour;
        return;
    }
    pendingScrollHour_.reset();
    // The range is refreshed first so setValue is not clamped to a stale maximum.
    updateScrollRange();
    verticalScrollBar()->setValue(frame().scrollFor(hour));
}

core::TimeGridGeometry CalendarTimeGrid::frame() const {
    core::TimeGridGeometry geometry;
    geometry.width = viewport()->width();
    geometry.height = viewport()->height();
    geometry.dayCount = days_.count;
    geometry.scrollY = verticalScrollBar()->value();
    return geometry;
}

QPoint CalendarTimeGrid::slotPoint(std::int64_t day, int hour) const {
    const auto geometry = frame();
    const QRect slot = calendar_look::widgetRect(geometry.slotRect(int(day - days_.first), hour));
    return slot.center();
}

std::optional<QPoint> CalendarTimeGrid::entryPoint(const QString& id) const {
    if (!source_)
        return std::nullopt;
    const auto& entries = source_->appointments();
    const auto geometry = frame();
    // The search is linear over the laid-out boxes and returns the first box with that id. An
    // entry outside the visible days gives nullopt.
    for (const auto& box : boxes_) {
        if (QString::fromStdString(entries[box.entry].id) == id)
            return calendar_look::widgetRect(geometry.boxRect(box)).center();
    }
    return std::nullopt;
}

void CalendarTimeGrid::relayout() {
    // Box indices change with a new layout, so an old focused index would point at another entry.
    focusedBox_.reset();
    if (source_)
        boxes_ = core::layoutTimeGrid(source_->appointments(), days_);
    else
        boxes_.clear();
    viewport()->update();
}

void CalendarTimeGrid::updateScrollRange() {
    const auto geometry = frame();
    verticalScrollBar()->setRange(0, geometry.maxScroll());
    // The page step is the height of the hour area, at least 1.
    verticalScrollBar()->setPageStep(qMax(1, geometry.height - geometry.headerHeight));
}

void CalendarTimeGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    painter_.clearTexts();
    // A scroll that waited for a usable height is carried out now that the size is known.
    if (pendingScrollHour_)
        scrollToHour(*pendingScrollHour_);
}

// frame() reads the scroll bar value at each paint, so scrolling only needs a repaint instead of
// the default pixel shift.
void CalendarTimeGrid::scrollContentsBy(int, int) {
    viewport()->update();
}

void CalendarTimeGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        painter_.setBaseFont(font());
    QAbstractScrollArea::changeEvent(event);
}

void CalendarTimeGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const auto geometry = frame();
    paintHours(painter, geometry, event->rect());
    // The header is painted after the hours so it covers any entry scrolled up beneath it, and
    // only when the dirty area reaches it.
    if (event->rect().top() < geometry.headerHeight)
        paintHeader(painter, geometry);
}

void CalendarTimeGrid::paintHeader(QPainter& painter, const core::TimeGridGeometry& geometry) {
    const QRect header(0, 0, geometry.width, geometry.headerHeight);
    painter.fillRect(header, Qt::white);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    QFont number = font();
    number.setPointSizeF(font().pointSizeF() * 1.35);
    number.setBold(true);
    for (int column = 0; column < days_.count; ++column) {
        const std::int64_t day = days_.first + column;
        const QRect cell(geometry.columnLeft(column), 0, geometry.columnWidth(column),
                         geometry.headerHeight);
        if (isNonWorkingDay(day))
            painter.fillRect(cell, calendar_look::nonWorkingDay);
        const bool today = day == today_;
        painter.setFont(small);
        painter.setPen(today ? theme::accent : calendar_look::headerText);
        painter.drawText(cell.adjusted(0, 3, 0, -cell.height() / 2), Qt::AlignCenter,
                         toQString(core::weekdayShortName(core::weekdayOf(day))));
        // The date number takes the cell's lower half. Today gets an accent circle of at most 26
        // behind a white number.
        const QRect numberRect = cell.adjusted(0, cell.height() / 2 - 4, 0, -2);
        painter.setFont(number);
        if (today) {
            const int side = qMin(numberRect.height(), 26);
            const QRect circle(numberRect.center().x() - side / 2 + 1,
                               numberRect.center().y() - side / 2 + 1, side, side);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme::accent);
            painter.drawEllipse(circle);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::white);
        } else {
            painter.setPen(theme::text);
        }
        painter.drawText(numberRect, Qt::AlignCenter, QString::number(core::dateOfDay(day).day));
    }
    painter.setPen(calendar_look::hourLine);
    painter.drawLine(0, geometry.headerHeight - 1, geometry.width, geometry.headerHeight - 1);
}

void CalendarTimeGrid::paintHours(QPainter& painter, const core::TimeGridGeometry& geometry,
                                  const QRect& dirty) {
    const QRect hours(0, geometry.headerHeight, geometry.width,
                      geometry.height - geometry.headerHeight);
    painter.save();
    // Drawing is clipped to the hour band within the dirty area, so nothing lands on the header
    // and only the damaged part is redrawn.
    painter.setClipRect(hours.intersected(dirty));
    painter.fillRect(hours, Qt::white);
    // This is the y of midnight at the day's end, so shading and column lines stop there.
    const int bottom = geometry.yOfMinute(core::kMinutesPerDay);
    for (int column = 0; column < days_.count; ++column) {
        if (isNonWorkingDay(days_.first + column))
            painter.fillRect(QRect(geometry.columnLeft(column), geometry.headerHeight,
                                   geometry.columnWidth(column), bottom - geometry.headerHeight),
                             calendar_look::nonWorkingDay);
    }
    // Hour lines, half-hour ticks and the ruler's labels.
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    painter.setFont(small);
    // Only the visible hours get lines and labels: with 60-pixel hours, a scroll of 450 and a
    // 300-high band, that is hours 7 to 12.
    const int firstHour = std::max(0, geometry.scrollY / geometry.hourHeight);
    const int lastHour = std::min(23, (geometry.scrollY + hours.height()) / geometry.hourHeight);
    for (int hour = firstHour; hour <= lastHour; ++hour) {
        const int y = geometry.yOfMinute(hour * 60);
        painter.setPen(calendar_look::hourLine);
        painter.drawLine(geometry.rulerWidth - 6, y, geometry.width, y);
        painter.setPen(calendar_look::gridLine);
        const int half = geometry.yOfMinute(hour * 60 + 30);
        painter.drawLine(geometry.rulerWidth, half, geometry.width, half);
        painter.setPen(calendar_look::headerText);
        painter.drawText(QRect(0, y + 2, geometry.rulerWidth - 8, geometry.hourHeight - 4),
                         Qt::AlignRight | Qt::AlignTop,
                         QString::fromStdString(core::hourLabel(hour)));
    }
    painter.setPen(calendar_look::hourLine);
    for (int column = 0; column <= days_.count; ++column) {
        // After the last column, a closing line is drawn at the right edge.
        const int x = column == days_.count ? geometry.width - 1 : geometry.columnLeft(column);
        painter.drawLine(x, geometry.headerHeight, x, bottom);
    }

    // The entries that reach the part being painted.
    if (source_) {
        const auto& entries = source_->appointments();
        // Boxes that miss the dirty rectangle are skipped. The key given to the painter is the box
        // index i, the same index focusedBox_ holds.
        const core::Rect visible{dirty.x(), dirty.y(), dirty.width(), dirty.height()};
        const qreal ratio = viewport()->devicePixelRatioF();
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const auto& box = boxes_[i];
            const core::Rect rect = geometry.boxRect(box);
            if (!rect.intersects(visible))
                continue;
            painter_.paint(painter, calendar_look::widgetRect(rect), entries[box.entry], i, ratio,
                           focusedBox_ == i);
        }
    }
    // The outlined slot, over the entries so the keyboard's place always shows.
    if (days_.contains(displayDay_)) {
        const QRect slot = calendar_look::widgetRect(
            geometry.slotRect(int(displayDay_ - days_.first), displayHour_));
        painter.setPen(QPen(theme::accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(slot.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void CalendarTimeGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // hitTimeGrid uses the same geometry and boxes as the paint, including the current scroll.
    const auto hit = core::hitTimeGrid(frame(), boxes_, at.x(), at.y());
    switch (hit.kind) {
    case core::TimeGridHit::Kind::Nothing:
        return; // a header, the ruler or an empty edge: no date and time
    case core::TimeGridHit::Kind::Entry:
        if (source_)
            emit entryTapped(QString::fromStdString(source_->appointments()[hit.entry].id));
        return;
    case core::TimeGridHit::Kind::Slot:
        // The hit column is an offset from the first visible day.
        emit slotTapped(days_.first + hit.column, hit.hour);
        return;
    }
}

void CalendarTimeGrid::moveSelection(int days, int hours) {
    // Left and Right may leave the visible days; setDisplay then moves to the period holding the
    // new day. Hours stop at 0 and 23.
    const std::int64_t day = displayDay_ + days;
    const int hour = std::clamp(displayHour_ + hours, 0, 23);
    setDisplay(day, hour);
    ensureVisible(
        calendar_look::widgetRect(frame().slotRect(int(displayDay_ - days_.first), displayHour_)));
    emit selectionMoved(displayDay_, displayHour_);
}

void CalendarTimeGrid::ensureVisible(const QRect& rect) {
    const auto geometry = frame();
    const int top = geometry.headerHeight;
    auto* bar = verticalScrollBar();
    // The view scrolls just enough, either up to bring the top below the header or down to bring
    // the bottom in. A bottom at 510 in a 500-high viewport scrolls 11.
    if (rect.top() < top)
        bar->setValue(bar->value() - (top - rect.top()));
    else if (rect.bottom() > geometry.height)
        bar->setValue(bar->value() + (rect.bottom() - geometry.height) + 1);
}

void CalendarTimeGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        return moveSelection(-1, 0);
    case Qt::Key_Right:
        return moveSelection(1, 0);
    case Qt::Key_Up:
        return moveSelection(0, -1);
    case Qt::Key_Down:
        return moveSelection(0, 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the focused entry when there is one, and otherwise books the selected slot.
        // Insert always books.
        if (focusedBox_ && source_) {
            emit entryTapped(
                QString::fromStdString(source_->appointments()[boxes_[*focusedBox_].entry].id));
            return;
        }
        emit slotTapped(displayDay_, displayHour_);
        return;
    case Qt::Key_Insert:
        emit slotTapped(displayDay_, displayHour_);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

bool CalendarTimeGrid::focusNextPrevChild(bool next) {
    // Tab walks boxes_ in order: from no focus, Tab takes the first box and Backtab the last.
    // Stepping past either end clears the focus and lets Qt move on. With no boxes, the call goes
    // straight to the base class.
    if (!boxes_.empty()) {
        std::optional<std::size_t> target;
        if (!focusedBox_)
            target = next ? 0 : boxes_.size() - 1;
        else if (next && *focusedBox_ + 1 < boxes_.size())
            target = *focusedBox_ + 1;
        else if (!next && *focusedBox_ > 0)
            target = *focusedBox_ - 1;
        if (target) {
            focusedBox_ = target;
            ensureVisible(calendar_look::widgetRect(frame().boxRect(boxes_[*target])));
            viewport()->update();
            return true;
        }
        focusedBox_.reset();
        viewport()->update();
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

} // namespace pdv::app
