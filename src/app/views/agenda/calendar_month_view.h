#pragma once

#include "app/views/agenda/appointment_data_source.h"
#include "app/views/agenda/calendar_paint.h"
#include "core/agenda/calendar_layout.h"

#include <QWidget>
#include <cstdint>
#include <vector>

namespace pdv::app {

class AvatarPictures;

// The month view: six weeks of day cells, each with up to three of its entries (and "+N" when it
// has more), and under the grid the agenda of the selected day. One widget, one painter. A tap on
// a cell, entries included, selects its day; nothing opens from here.
//
// Keys: arrows move the selected day (a day, a week).
class CalendarMonthView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarMonthView(AvatarPictures* avatars, QWidget* parent = nullptr);

    void setDataSource(AppointmentSource source);
    AppointmentSource dataSource() const { return source_; }
    void setDisplay(std::int64_t day);
    void setToday(std::int64_t day);

    std::int64_t displayDay() const { return displayDay_; }
    core::VisibleDays days() const { return grid_; }
    core::MonthGeometry frame() const;
    // The entries drawn in each cell, and the agenda's, as indexes into the source.
    const std::vector<std::vector<std::size_t>>& cellEntries() const { return cells_; }
    std::vector<std::size_t> agenda() const;
    // The middle of a day's cell (for a tap).
    QPoint dayPoint(std::int64_t day) const;
    QPoint cellEntryPoint(std::int64_t day, int slot) const;

    QSize minimumSizeHint() const override { return {420, 360}; }

signals:
    void daySelected(std::int64_t day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void paintGrid(QPainter& painter, const core::MonthGeometry& geometry);
    void paintAgenda(QPainter& painter, const core::MonthGeometry& geometry);
    int agendaRowHeight() const { return 40; }

    AppointmentSource source_;
    core::VisibleDays grid_;
    std::int64_t displayDay_ = 0;
    std::int64_t today_ = 0;
    std::vector<std::vector<std::size_t>> cells_;
    int agendaScroll_ = 0;
    EntryPainter painter_;
};

} // namespace pdv::app
