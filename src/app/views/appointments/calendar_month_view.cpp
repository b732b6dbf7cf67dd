/*
 * Draws a month calendar as a grid of day cells, each showing as many entries as fit plus a "+N"
 * count for the rest, with a scrollable agenda below listing every entry of the selected day.
 * setDisplay picks the selected day and asks core::visibleDays for the month grid around it.
 * relayout rebuilds the per-cell entry indices from the data source. paintEvent draws the grid and
 * the agenda from those indices and from the geometry that frame() derives from the widget's size
 * and font. A click on a cell or an arrow key moves the selected day and emits daySelected, while
 * the wheel scrolls only the agenda.
 */
#include "app/views/appointments/calendar_month_view.h"

#include "app/platform/qt_text.h"
#include "app/style/theme.h"
#include "core/agenda/calendar_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace pdv::app {

namespace {

// Texts of the agenda are cached apart from the cells' (same entry, other box).
constexpr std::size_t kAgendaKey = std::size_t(1) << 30;

} // namespace

// The view starts on day 0 so grid_ holds a month before the first paint. The real day arrives
// later through setDisplay.
CalendarMonthView::CalendarMonthView(AvatarPictures* avatars, QWidget* parent)
    : QWidget(parent), painter_(avatars, font()) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rect white before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setDisplay(0);
}

// The painter's cached texts are keyed by index into the appointment list, so a new source makes
// them all stale. relayout then recomputes which entries fall in each cell.
void CalendarMonthView::setDataSource(AppointmentSource source) {
    source_ = std::move(source);
    painter_.clearTexts();
    relayout();
}

void CalendarMonthView::setDisplay(std::int64_t day) {
    // Another day means the agenda lists other entries, so its scroll restarts at the top.
    // Reselecting the same day keeps the scroll.
    if (day != displayDay_)
        agendaScroll_ = 0;
    displayDay_ = day;
    const auto grid = core::visibleDays(core::CalendarView::Month, day);
    // Only a day in another grid needs the cells recomputed. A day inside the same grid only moves
    // the outline and the agenda, so a repaint is enough.
    if (grid != grid_) {
        grid_ = grid;
        relayout();
    } else {
        update();
    }
}

void CalendarMonthView::setToday(std::int64_t day) {
    today_ = day;
    update();
}

core::MonthGeometry CalendarMonthView::frame() const {
    core::MonthGeometry geometry;
    geometry.width = width();
    geometry.height = height();
    // The agenda takes 30% of the height, kept between 120 and 260 pixels: 600 high gives 180, 300
    // high is raised to 120, and 1000 high is capped at 260. Cell rows follow the font height,
    // with minimums of 16 and 18.
    geometry.agendaHeight = std::clamp(height() * 30 / 100, 120, 260);
    geometry.cellEntryHeight = qMax(16, fontMetrics().height() + 2);
    geometry.cellHeaderHeight = qMax(18, fontMetrics().height() + 4);
    return geometry;
}

std::vector<std::size_t> CalendarMonthView::agenda() const {
    if (!source_)
        return {};
    // The result holds indices into source_->appointments() for the selected day's entries; it is
    // empty while no source is set.
    return core::dayAgenda(source_->appointments(), displayDay_);
}

QPoint CalendarMonthView::dayPoint(std::int64_t day) const {
    // The cell index is the day's offset from the grid's first day.
    return calendar_look::widgetRect(frame().cellRect(int(day - grid_.first))).center();
}

QPoint CalendarMonthView::cellEntryPoint(std::int64_t day, int slot) const {
    return calendar_look::widgetRect(frame().cellEntryRect(int(day - grid_.first), slot)).center();
}

void CalendarMonthView::relayout() {
    // Without a source every cell still gets an empty list, so paintGrid can index cells_ for all
    // grid_.count cells.
    if (source_)
        cells_ = core::monthCellEntries(source_->appointments(), grid_);
    else
        cells_.assign(std::size_t(grid_.count), {});
    update();
}

void CalendarMonthView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cached layouts belong to widths that may no longer occur after a resize, so they are
    // dropped.
    painter_.clearTexts();
}

void CalendarMonthView::changeEvent(QEvent* event) {
    // setBaseFont rebuilds the entry font and metrics and empties the text cache as well.
    if (event->type() == QEvent::FontChange)
        painter_.setBaseFont(font());
    QWidget::changeEvent(event);
}

void CalendarMonthView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto geometry = frame();
    painter.fillRect(rect(), Qt::white);
    paintGrid(painter, geometry);
    paintAgenda(painter, geometry);
}

void CalendarMonthView::paintGrid(QPainter& painter, const core::MonthGeometry& geometry) {
    // Day names.
    painter.setPen(calendar_look::headerText);
    // Day names use the first row's column positions for x and width, drawn in the header band
    // starting at y 0.
    for (int column = 0; column < 7; ++column) {
        const QRect cell = calendar_look::widgetRect(geometry.cellRect(column));
        painter.drawText(QRect(cell.x(), 0, cell.width(), geometry.headerHeight), Qt::AlignCenter,
                         toQString(core::weekdayShortName(column)));
    }
    // Cells whose date lies in another month than the selected day get the outside shade.
    const int month = core::dateOfDay(displayDay_).month;
    const int fits = geometry.entriesThatFit();
    const qreal ratio = devicePixelRatioF();
    QFont bold = font();
    bold.setBold(true);
    for (int index = 0; index < grid_.count; ++index) {
        const std::int64_t day = grid_.first + index;
        const QRect cell = calendar_look::widgetRect(geometry.cellRect(index));
        const core::DateTime date = core::dateOfDay(day);
        const int weekday = index % 7;
        // A day outside the month takes the outside shade. Otherwise columns 0 and 6 take the
        // non-working shade.
        if (date.month != month)
            painter.fillRect(cell, calendar_look::outsideMonth);
        else if (weekday == 0 || weekday == 6)
            painter.fillRect(cell, calendar_look::nonWorkingDay);
        painter.setPen(calendar_look::gridLine);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));

        // The day number sits in a 26-wide box at the cell's top-left. Today gets an accent
        // circle, at most 22 across, behind a white bold number.
        const QRect number(cell.x() + 4, cell.y() + 1, 26, geometry.cellHeaderHeight - 2);
        if (day == today_) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme::accent);
            const int side = qMin(number.height(), 22);
            painter.drawEllipse(QRect(number.center().x() - side / 2,
                                      number.center().y() - side / 2 + 1, side, side));
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::white);
        } else {
            painter.setPen(date.month == month ? theme::text : theme::disabled);
        }
        painter.setFont(day == today_ ? bold : font());
        painter.drawText(number, Qt::AlignCenter, QString::number(date.day));
        painter.setFont(font());

        const auto& entries = cells_[std::size_t(index)];
        // Only the entries that fit are drawn, and the rest are counted in the header: 5 entries
        // with room for 3 show three boxes and "+2".
        const int shown = qMin(int(entries.size()), fits);
        if (int(entries.size()) > shown) {
            painter.setPen(calendar_look::headerText);
            painter.drawText(
                QRect(cell.x(), cell.y() + 1, cell.width() - 6, geometry.cellHeaderHeight - 2),
                Qt::AlignRight | Qt::AlignVCenter,
                QStringLiteral("+%1").arg(int(entries.size()) - shown));
        }
        if (source_) {
            for (int slot = 0; slot < shown; ++slot) {
                // The painter's cache key is the entry's index in the appointment list.
                const std::size_t entry = entries[std::size_t(slot)];
                painter_.paint(painter,
                               calendar_look::widgetRect(geometry.cellEntryRect(index, slot)),
                               source_->appointments()[entry], entry, ratio);
            }
        }
        // The selected day's outline is drawn after its entries so it stays on top of them.
        if (day == displayDay_) {
            painter.setPen(QPen(theme::accent, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void CalendarMonthView::paintAgenda(QPainter& painter, const core::MonthGeometry& geometry) {
    const QRect area(0, geometry.agendaTop(), geometry.width,
                     geometry.height - geometry.agendaTop());
    painter.fillRect(area, QColor(0xFA, 0xFB, 0xFC));
    painter.setPen(calendar_look::hourLine);
    painter.drawLine(area.topLeft(), area.topRight());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(theme::text);
    const QRect title(area.x() + 12, area.y() + 4, area.width() - 24, 26);
    painter.drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter,
        QString::fromStdString(core::calendarTitle(core::CalendarView::Day, displayDay_)));
    painter.setFont(font());
    const auto items = agenda();
    const QRect list(area.x() + 12, title.bottom() + 4, area.width() - 24,
                     area.bottom() - title.bottom() - 6);
    // A day without entries shows a message instead and returns before any scroll handling.
    if (items.empty()) {
        painter.setPen(calendar_look::headerText);
        painter.drawText(list, Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Nenhum agendamento neste dia."));
        return;
    }
    const int row = agendaRowHeight();
    // The upper bound is applied here because the wheel only bounds the scroll below. For example,
    // 10 rows of 40 pixels in a 300-high list allow at most 100.
    agendaScroll_ = std::clamp(agendaScroll_, 0, qMax(0, int(items.size()) * row - list.height()));
    painter.save();
    painter.setClipRect(list);
    const qreal ratio = devicePixelRatioF();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each box is row minus 4 high, leaving a gap. Rows wholly outside the list are skipped,
        // and the clip cuts the partly visible ones.
        const QRect box(list.x(), list.y() + int(i) * row - agendaScroll_, list.width(), row - 4);
        if (box.bottom() < list.top() || box.top() > list.bottom())
            continue;
        // kAgendaKey is added so the agenda's layout of an entry keeps its own cache slot, apart
        // from the same entry's layout in its cell.
        painter_.paint(painter, box, source_->appointments()[items[i]], kAgendaKey + items[i],
                       ratio);
    }
    painter.restore();
    // More than fits: a thin bar at the right edge says where the list stands (the wheel
    // scrolls it).
    const int total = int(items.size()) * row;
    if (total > list.height()) {
        // The thumb's length is proportional to the visible share, never under 16. With a 300-high
        // list and 400 pixels of rows, it is 225 long; at scroll 50 of a possible 100 its top sits
        // 37 below the list's top.
        const int length = qMax(16, list.height() * list.height() / total);
        const int top =
            list.y() + (list.height() - length) * agendaScroll_ / qMax(1, total - list.height());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawRoundedRect(QRect(area.right() - 7, top, 4, length), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

void CalendarMonthView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // hitMonth maps the click through the same geometry that painted the cells.
    const auto hit = core::hitMonth(frame(), grid_, at.x(), at.y());
    if (!hit.onDay)
        return; // the day names or the agenda: no other date
    setDisplay(hit.day);
    emit daySelected(hit.day);
}

void CalendarMonthView::wheelEvent(QWheelEvent* event) {
    // Wheel turns over the grid go to the base class. Over the agenda, one notch of 120 units
    // moves 40 pixels, and a negative delta scrolls down.
    if (event->position().y() < frame().agendaTop())
        return QWidget::wheelEvent(event);
    agendaScroll_ = qMax(0, agendaScroll_ - event->angleDelta().y() / 3);
    update();
}

void CalendarMonthView::keyPressEvent(QKeyEvent* event) {
    // Left and Right move one day, Up and Down move one week. Crossing into another month lets
    // setDisplay relayout the grid; other keys pass to QWidget.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    setDisplay(displayDay_ + step);
    emit daySelected(displayDay_);
}

} // namespace pdv::app
