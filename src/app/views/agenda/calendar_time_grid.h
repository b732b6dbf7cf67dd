#pragma once

#include "app/views/agenda/appointment_data_source.h"
#include "app/views/agenda/calendar_paint.h"
#include "core/agenda/calendar_layout.h"

#include <QAbstractScrollArea>
#include <cstdint>
#include <optional>
#include <vector>

namespace pdv::app {

class AvatarPictures;

// The day and week views of the calendar: a header with the day names, a time ruler and 24
// one-hour slots per day, drawn with one painter in one widget (no child widget per slot or
// entry). Layout and hit-testing come from core/agenda; this class paints and forwards taps.
//
// Keys: arrows move the outlined slot; Tab / Shift+Tab go from entry to entry of the days shown;
// Enter opens the focused entry, or books the outlined slot; Insert books the outlined slot.
class CalendarTimeGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // `view` is Day or Week.
    CalendarTimeGrid(core::CalendarView view, AvatarPictures* avatars, QWidget* parent = nullptr);

    void setDataSource(AppointmentSource source);
    AppointmentSource dataSource() const { return source_; }
    // The display date: the day (or its week) shown and the outlined slot.
    void setDisplay(std::int64_t day, int hour);
    // The day drawn as today.
    void setToday(std::int64_t day);
    // Scrolls so that `hour` shows near the top.
    void scrollToHour(int hour);

    core::CalendarView view() const { return view_; }
    core::VisibleDays days() const { return days_; }
    std::int64_t displayDay() const { return displayDay_; }
    int displayHour() const { return displayHour_; }
    core::TimeGridGeometry frame() const;
    const std::vector<core::TimeGridBox>& boxes() const { return boxes_; }
    std::optional<std::size_t> focusedBox() const { return focusedBox_; }

    // Where a tap lands on the viewport: the middle of a slot, or of an entry's first box
    // (nullopt when the entry has no box on the days shown).
    QPoint slotPoint(std::int64_t day, int hour) const;
    std::optional<QPoint> entryPoint(const QString& id) const;

signals:
    void entryTapped(const QString& id);
    void slotTapped(std::int64_t day, int hour);
    // The outlined slot moved by keyboard.
    void selectionMoved(std::int64_t day, int hour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void updateScrollRange();
    void paintHeader(QPainter& painter, const core::TimeGridGeometry& geometry);
    void paintHours(QPainter& painter, const core::TimeGridGeometry& geometry, const QRect& dirty);
    void moveSelection(int days, int hours);
    void ensureVisible(const QRect& rect);

    core::CalendarView view_;
    AppointmentSource source_;
    core::VisibleDays days_;
    std::int64_t displayDay_ = 0;
    int displayHour_ = 8;
    std::int64_t today_ = 0;
    std::vector<core::TimeGridBox> boxes_;
    std::optional<std::size_t> focusedBox_;
    std::optional<int> pendingScrollHour_; // asked for before the view had its size
    EntryPainter painter_;
};

} // namespace pdv::app
