#pragma once

#include "app/controllers/agenda_controller.h"
#include "app/views/agenda/appointment_data_source.h"
#include "core/agenda/agenda_clock.h"
#include "core/agenda/calendar_layout.h"
#include "core/models/professional.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace pdv::app {

struct AppContext;
class AvatarPictures;
class CalendarMonthView;
class CalendarTimeGrid;
class LoadPanel;
class RequestGate;

// The appointments screen (shell position 3): the professionals to filter by on the left (one
// fifth of the width) and the calendar with its three views on the right. Every load asks for all
// appointments (and, once, the professionals); only the latest load fills the calendar. A tap on
// an entry opens its details, a tap on a free slot books it; the month view only selects days.
//
// Keys: F5 "Atualizar"; Ctrl+1, Ctrl+2, Ctrl+3 the views; Page Up / Page Down the previous or next
// day, week or month; Ctrl+Home today; the views' own keys (see CalendarTimeGrid).
class ScheduleScreen : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleScreen(AppContext& context, QWidget* parent = nullptr);

    // The message bar after the calendar loaded again by itself, following a write.
    static QString updatedText() { return QStringLiteral("Agenda atualizada."); }

    // Loads every appointment and shows those of the professional (all without an id).
    void loadAppointments(std::optional<std::int64_t> selectedProfessionalId = {});

    void setView(core::CalendarView view);
    core::CalendarView view() const;
    // Moves the display date a period back or forth, or to today.
    void showPeriod(int steps);
    void showToday();

    core::DateTime displayDate() const { return display_; }
    AppointmentSource dataSource() const { return source_; }
    // The filter list once loaded ("Indiferente" first).
    const std::optional<std::vector<core::Professional>>& professionals() const {
        return professionals_;
    }
    std::optional<std::int64_t> selectedProfessionalId() const;
    // How many appointments the latest load could not show.
    int leftOutCount() const { return leftOut_; }

    CalendarTimeGrid* dayView() const { return dayView_; }
    CalendarTimeGrid* weekView() const { return weekView_; }
    CalendarMonthView* monthView() const { return monthView_; }
    QTabBar* viewTabs() const { return tabs_; }
    QListWidget* professionalList() const { return list_; }
    QPushButton* refreshButton() const { return refresh_; }
    LoadPanel* panel() const { return panel_; }
    QLabel* notice() const { return notice_; }
    QLabel* title() const { return title_; }

    // The calendar's clock: now, and the machine's offset (see core/agenda/agenda_clock.h).
    static core::AgendaClock clock();

private:
    using ProfessionalsCallback =
        std::function<void(core::ApiResult<std::vector<core::Professional>>)>;

    QWidget* buildFilterPanel();
    QWidget* buildCalendarArea();
    void loadProfessionals(ProfessionalsCallback done);
    void showEntries(const core::AppointmentList& list,
                     const std::vector<core::Professional>& professionals,
                     std::optional<std::int64_t> selectedProfessionalId);
    void loadFailed(const core::ApiError& error);
    void fillProfessionalList();
    void refreshProfessionalLook();
    void chooseProfessional(int row);
    void setDisplay(std::int64_t day, int hour);
    void openDetails(const QString& id);
    void openBooking(std::int64_t day, int hour);

    AppContext& context_;
    RequestGate* gate_;
    AvatarPictures* avatars_;
    core::DateTime display_;
    AppointmentSource source_;
    std::optional<std::vector<core::Professional>> professionals_;
    int selectedRow_ = -1; // none highlighted
    std::optional<std::int64_t> lastFilter_;
    // The next answer follows a write: the message bar says the calendar was brought up to date.
    bool announceReload_ = false;
    int leftOut_ = 0;

    QListWidget* list_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* notice_ = nullptr;
    QStackedWidget* views_ = nullptr;
    LoadPanel* panel_ = nullptr;
    CalendarTimeGrid* dayView_ = nullptr;
    CalendarTimeGrid* weekView_ = nullptr;
    CalendarMonthView* monthView_ = nullptr;
};

} // namespace pdv::app
