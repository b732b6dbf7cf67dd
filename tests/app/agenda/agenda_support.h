#pragma once

#include "app/components/load_panel.h"
#include "app/views/agenda/calendar_time_grid.h"
#include "app/views/agenda/schedule_screen.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "core/agenda/agenda_clock.h"
#include "support/app_harness.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QString>

namespace pdv::app::test_support {

// Unit 1's professionals in the demo data.
inline constexpr std::int64_t kAna = 3;
inline constexpr std::int64_t kCarla = 5;

// Today on the calendar's clock (the sandbox's demo appointments are laid out around it).
inline std::int64_t calendarToday() {
    return core::dayNumber(ScheduleScreen::clock().calendarNow());
}

// True once no fault is left waiting in the sandbox: a request has taken it. A fault goes to the
// first matching request that reaches the sandbox, which need not be the first one sent.
inline bool faultsTaken(const QString& baseUrl) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(baseUrl + "/__sandbox/faults")));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const auto content = QJsonDocument::fromJson(reply->readAll()).object()["content"];
    reply->deleteLater();
    return content.isArray() && content.toArray().isEmpty();
}

// Opens "Agenda" from the shell's menu and waits for the calendar's first load.
inline ScheduleScreen* openAgenda(HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(core::MenuEntry::Agenda), Qt::LeftButton);
    auto* screen = qobject_cast<ScheduleScreen*>(home->currentScreen());
    if (!screen)
        return nullptr;
    waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }, 10000);
    return screen;
}

// Waits for the calendar to show a new data source (the answer to a load).
inline bool waitForNewSource(ScheduleScreen* screen, const AppointmentSource& before) {
    return waitFor([&] {
        return screen->dataSource() != before &&
               screen->panel()->state() == LoadPanel::State::Content;
    });
}

// The backend's text of a calendar time: three hours later, in UTC.
inline QString backendTime(std::int64_t day, int hour, int minute = 0) {
    const auto value = core::addSeconds(core::atTime(core::dateOfDay(day), hour, minute), 3 * 3600);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:00.000Z", value.year, value.month, value.day,
                             value.hour, value.minute);
}

// One appointment as the backend lists it.
inline QJsonObject appointmentJson(int id, std::int64_t professional, const QString& start,
                                   const QString& end, const QString& status,
                                   const QString& customer) {
    return {{"id", id},
            {"customer_id", 101},
            {"professional_id", qint64(professional)},
            {"service_id", 1022},
            {"created_by_id", 1},
            {"note", ""},
            {"status", status},
            {"started_at", start},
            {"ended_at", end},
            {"customer_name", customer},
            {"created_at", "2026-03-01T09:12:45.000-03:00"}};
}

} // namespace pdv::app::test_support

namespace pdv::app::test_support {

// The entry of the calendar that starts at `hour` of `day`; nullptr when there is none.
inline const core::CalendarEntry* entryAt(const AppointmentSource& source, std::int64_t day,
                                          int hour) {
    if (!source)
        return nullptr;
    for (const auto& entry : source->appointments()) {
        if (core::dayNumber(entry.start) == day && entry.start.hour == hour)
            return &entry;
    }
    return nullptr;
}

// Shows `day` in the day view, scrolled to `hour`.
inline void showDay(ScheduleScreen* screen, std::int64_t day, int hour) {
    screen->setView(core::CalendarView::Day);
    screen->showPeriod(int(day - core::dayNumber(screen->displayDate())));
    screen->dayView()->scrollToHour(hour);
}

// Taps the entry that starts at `hour` of `day` in the day view; false when it is not there.
inline bool tapEntry(ScheduleScreen* screen, std::int64_t day, int hour) {
    const auto* entry = entryAt(screen->dataSource(), day, hour);
    if (!entry)
        return false;
    showDay(screen, day, hour);
    const auto point = screen->dayView()->entryPoint(QString::fromStdString(entry->id));
    if (!point)
        return false;
    QTest::mouseClick(screen->dayView()->viewport(), Qt::LeftButton, {}, *point);
    return true;
}

// Presses "Atualizar" and waits for the new answer.
inline bool reload(ScheduleScreen* screen) {
    const auto before = screen->dataSource();
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    return waitForNewSource(screen, before);
}

} // namespace pdv::app::test_support
