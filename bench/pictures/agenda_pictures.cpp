// Pictures of the agenda as a receptionist sees it, with a busy day of the sandbox, for a person to
// look at (main.cpp says how to run them).
#include "agenda_support.h"
#include "app/application/kavrin_pdv.h"
#include "app/views/agenda/appointment_details_dialog.h"
#include "app/views/agenda/appointment_form_dialog.h"
#include "app/views/agenda/appointment_history_dialog.h"
#include "core/api/api_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace core = pdv::core;

namespace {

// Books a busy day today: every professional of unit 1 from the morning to the evening.
void bookBusyDay(AppHarness& harness) {
    // One appointment to book: the professional's id, the start as hour and minute of today, its
    // length in minutes, the customer (std::nullopt books it with none, as the 11:00 entry of
    // professional 7 does) and the service's id.
    struct Booking {
        std::int64_t professional;
        int hour;
        int minute;
        int minutes;
        std::optional<std::int64_t> customer;
        std::int64_t service;
    };
    // Twenty bookings for professionals 3, 4, 5 and 7, from 8:00 to the one at 18:30; {3, 8, 0,
    // 45, 101, 1022}, for instance, runs from 8:00 to 8:45 for customer 101.
    const Booking bookings[] = {
        {3, 8, 0, 45, 101, 1022},   {4, 8, 30, 30, 102, 1023},          {5, 9, 0, 60, 104, 1021},
        {7, 9, 15, 90, 106, 1025},  {4, 9, 30, 30, 107, 1022},          {3, 10, 30, 60, 105, 1024},
        {4, 11, 0, 45, 103, 1026},  {7, 11, 0, 30, std::nullopt, 1027}, {5, 11, 30, 30, 101, 1023},
        {3, 12, 0, 30, 102, 1028},  {4, 13, 0, 60, 106, 1021},          {7, 13, 15, 45, 104, 1022},
        {5, 14, 30, 15, 107, 1026}, {4, 15, 0, 30, 105, 1023},          {7, 15, 30, 60, 101, 1024},
        {3, 16, 30, 30, 103, 1022}, {5, 17, 0, 45, 102, 1021},          {4, 17, 30, 30, 104, 1027},
        {7, 18, 0, 60, 106, 1025},  {3, 18, 30, 30, 107, 1023},
    };
    // calendarToday() yields a day number that dateOfDay turns into the date the bookings are
    // placed on; showDay and tapEntry below take that same day number.
    const auto today = core::dateOfDay(calendarToday());
    // Counts answers, not successes: the callback ignores the ApiResult, so a refused booking
    // still counts and is only missing from the pictures.
    int done = 0;
    for (const auto& b : bookings) {
        const auto start = core::atTime(today, b.hour, b.minute);
        // Every request is sent before any answer is awaited; the end is the start plus minutes
        // times 60 seconds, so 90 minutes give 5400 seconds.
        harness.context().api.createAppointment(b.professional, "", b.customer, b.service, start,
                                                core::addSeconds(start, b.minutes * 60),
                                                [&done](core::ApiResult<bool>) { ++done; });
    }
    // Spins the event loop up to 20000 ms until all twenty callbacks have run.
    waitFor([&] { return done == int(std::size(bookings)); }, 20000);
}

// Writes the whole main window as folder/name.png once pending events have run; the result of save
// is not checked, so a failed write only leaves the file missing.
void shoot(AppHarness& harness, const QString& folder, const QString& name) {
    settle();
    QTest::qWait(300); // pictures on their way and the last paint
    harness.window().grab().save(folder + "/" + name + ".png");
}

// Signs in, books the day, then pictures the agenda's day, week and month views, the details and
// history dialogs, and the edit form, all into files named after the size, such as
// 1024x768-dia.png.
void takePictures(const QSize& size) {
    const QString folder = qEnvironmentVariable("KAVRIN_SCREENSHOTS");
    // main.cpp puts its FOLDER argument in this variable, so it is empty only when the tests are
    // run some other way.
    if (folder.isEmpty())
        GTEST_SKIP() << "set KAVRIN_SCREENSHOTS to a folder to take the pictures";
    QDir().mkpath(folder);
    // The program's look is set before any window is built, so the pictures match what the program
    // shows.
    configureApplication(*qApp);
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    // Leaves any maximised state first, so the resize below decides the window's size.
    harness.window().showNormal();
    harness.window().resize(size);
    // Booked before the agenda opens, so its first load already holds the busy day.
    bookBusyDay(harness);
    auto* screen = openAgenda(home);
    ASSERT_NE(screen, nullptr);
    const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const std::int64_t today = calendarToday();
    showDay(screen, today, 8);
    shoot(harness, folder, tag + "-dia");
    screen->setView(core::CalendarView::Week);
    // Hour 8 is where the first bookings begin.
    screen->weekView()->scrollToHour(8);
    shoot(harness, folder, tag + "-semana");
    screen->setView(core::CalendarView::Month);
    shoot(harness, folder, tag + "-mes");

    // Opens the details dialog of an entry of today; the assertion ends the test when no entry was
    // hit.
    ASSERT_TRUE(tapEntry(screen, today, 10));
    auto* details = harness.topDialog<AppointmentDetailsDialog>();
    ASSERT_NE(details, nullptr);
    // The action is looked up by its caption; the wait covers the time until the dialog shows it.
    waitFor([&] { return details->action("HISTÓRICO") != nullptr; });
    shoot(harness, folder, tag + "-detalhes");
    QTest::mouseClick(details->action("HISTÓRICO"), Qt::LeftButton);
    waitFor([&] { return harness.topDialog<AppointmentHistoryDialog>() != nullptr; });
    shoot(harness, folder, tag + "-historico");
    // Both dialogs are closed and the events settled, so the next tap lands on the agenda itself.
    harness.topDialog<AppointmentHistoryDialog>()->accept();
    details->reject();
    settle();

    // bookBusyDay books only today, so this entry of the next day must come from data already in
    // the sandbox.
    ASSERT_TRUE(tapEntry(screen, today + 1, 11));
    details = harness.topDialog<AppointmentDetailsDialog>();
    waitFor([&] { return details->action("EDITAR") != nullptr; });
    QTest::mouseClick(details->action("EDITAR"), Qt::LeftButton);
    auto* form = harness.topDialog<AppointmentFormDialog>();
    ASSERT_NE(form, nullptr);
    // Waits until both combo boxes hold at least two rows, so the picture shows the loaded lists.
    waitFor(
        [&] { return form->professionalBox()->count() > 1 && form->serviceBox()->count() > 1; });
    shoot(harness, folder, tag + "-formulario");
}

} // namespace

// Each test builds its own harness and signs in again at its size.
TEST(AgendaScreenshots, At1024x768) {
    takePictures(QSize(1024, 768));
}

TEST(AgendaScreenshots, At1920x1080) {
    takePictures(QSize(1920, 1080));
}
