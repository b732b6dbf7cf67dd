/*
 * Runs the schedule screen end to end: a harness signs into the shell against a sandbox backend
 * and opens the agenda, and each test reads the screen's data source, views and filter list. A
 * finished load shows up as a new data-source object, so the tests keep the old pointer and wait
 * for it to change. The sandbox can delay, fail or replace one answer, which lets the tests stage
 * a late answer, a partly unreadable answer, a failed load and a refused write. The last tests
 * check that the agenda menu entry obeys the connection type, and that bookings made through the
 * shared agenda controller reach the calendar without a manual refresh.
 */
#include "agenda_support.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/navigator.h"
#include "app/platform/connectivity.h"
#include "app/platform/image_loader.h"
#include "app/views/agenda/calendar_month_view.h"
#include "app/views/agenda/calendar_time_grid.h"

#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace core = pdv::core;

namespace {

// Lists the ids of the source's appointments in source order, so that a whole load can be compared
// in one check.
std::vector<std::string> ids(const AppointmentSource& source) {
    std::vector<std::string> out;
    for (const auto& entry : source->appointments())
        out.push_back(entry.id);
    return out;
}

// Finds the row whose text matches exactly, or returns -1 when no row does.
int rowOf(QListWidget* list, const QString& name) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == name)
            return row;
    }
    return -1;
}

// Clicks the centre of the named row, the way a user picks a professional from the filter list.
void choose(ScheduleScreen* screen, const QString& name) {
    auto* list = screen->professionalList();
    auto* item = list->item(rowOf(list, name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

TEST(ScheduleScreen, TheDemoDaysAppointmentsInEachView) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openAgenda(home);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(home->menu()->look(core::MenuEntry::Agenda).selected);
    const std::int64_t today = calendarToday();
    const auto source = screen->dataSource();
    ASSERT_TRUE(source);
    // Nine demo appointments, two of them cancelled.
    EXPECT_EQ(source->appointments().size(), 7u);
    EXPECT_EQ(screen->leftOutCount(), 0);
    EXPECT_FALSE(screen->notice()->isVisibleTo(screen));

    // Stored at 17:00 UTC, drawn and written at 14:00, with Ana's picture.
    const auto* ana = entryAt(source, today, 14);
    ASSERT_NE(ana, nullptr);
    // The subject is the picture address on the sandbox's base URL, a space, the local start time
    // and the customer's name.
    EXPECT_EQ(ana->subject, harness.sandbox.baseUrl().toStdString() +
                                "/images/avatars/ana-souza.png 14:00 - Ana Beatriz Oliveira");
    // End as minutes past midnight: 15 * 60 + 30 = 930, that is 15:30 local.
    EXPECT_EQ(ana->end.hour * 60 + ana->end.minute, 15 * 60 + 30);
    const auto* confirmed = entryAt(source, today, 10);
    ASSERT_NE(confirmed, nullptr);
    EXPECT_EQ(confirmed->look, core::AppointmentLook::Confirmed);
    const auto* noCustomer = entryAt(source, today, 16);
    ASSERT_NE(noCustomer, nullptr);
    // With no customer, the subject ends right after the dash.
    EXPECT_TRUE(noCustomer->subject.ends_with(" 16:00 - "));
    EXPECT_EQ(entryAt(source, today + 1, 11)->look, core::AppointmentLook::Scheduled);

    // Day: today's four; week: at least those; month: today's cell holds four.
    EXPECT_EQ(screen->view(), core::CalendarView::Day);
    EXPECT_EQ(screen->dayView()->days().first, today);
    EXPECT_EQ(screen->dayView()->boxes().size(), 4u);
    // Tab 1 is the week view and tab 2 the month view. Setting the index alone switches the
    // screen's view.
    screen->viewTabs()->setCurrentIndex(1);
    EXPECT_EQ(screen->view(), core::CalendarView::Week);
    EXPECT_GE(screen->weekView()->boxes().size(), 4u);
    EXPECT_TRUE(screen->weekView()->days().contains(today));
    screen->viewTabs()->setCurrentIndex(2);
    auto* month = screen->monthView();
    // Today's month cell is found by its day offset from the grid's first day, and today is also
    // the selected day, so the agenda lists the same four.
    EXPECT_EQ(month->cellEntries()[std::size_t(today - month->days().first)].size(), 4u);
    EXPECT_EQ(month->agenda().size(), 4u);

    // The filter list: "Indiferente", then the unit's professionals; their pictures arrive.
    auto* list = screen->professionalList();
    // One "Indiferente" row plus four professionals.
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), "Indiferente");
    EXPECT_EQ(list->item(1)->text(), "Ana Souza");
    EXPECT_EQ(list->item(4)->text(), "Elisa Prado");
    // Pictures load asynchronously, so this polls the image cache until the address appears.
    EXPECT_TRUE(waitFor([&] {
        return harness.context().images.isCached(harness.sandbox.baseUrl() +
                                                 "/images/avatars/ana-souza.png");
    }));
}

TEST(ScheduleScreen, AProfessionalNarrowsTheCalendarAndAtualizarShowsEveryoneAgain) {
    AppHarness harness;
    auto* screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br"));
    ASSERT_NE(screen, nullptr);
    auto before = screen->dataSource();
    choose(screen, "Carla Mendes");
    ASSERT_TRUE(waitForNewSource(screen, before));
    EXPECT_EQ(screen->selectedProfessionalId(), kCarla);
    EXPECT_EQ(screen->dataSource()->appointments().size(), 3u);
    auto* list = screen->professionalList();
    // The chosen professional's row is drawn in grey, and the others stay black.
    EXPECT_EQ(list->item(rowOf(list, "Carla Mendes"))->foreground().color(),
              QColor(0x99, 0x99, 0x99));
    EXPECT_EQ(list->item(rowOf(list, "Ana Souza"))->foreground().color(), QColor(Qt::black));

    before = screen->dataSource();
    // "Atualizar" reloads with no professional filter, yet the chosen row keeps its highlight.
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForNewSource(screen, before));
    EXPECT_EQ(screen->dataSource()->appointments().size(), 7u);
    EXPECT_EQ(screen->selectedProfessionalId(), kCarla); // still highlighted

    before = screen->dataSource();
    // Choosing "Indiferente" drops the filter through the list itself.
    choose(screen, "Indiferente");
    ASSERT_TRUE(waitForNewSource(screen, before));
    EXPECT_EQ(screen->dataSource()->appointments().size(), 7u);
}

TEST(ScheduleScreen, ALateAnswerToAnOlderLoadDoesNotReplaceANewerOne) {
    AppHarness harness;
    auto* screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br"));
    ASSERT_NE(screen, nullptr);
    // Only the next GET /appointments is held back for 1500 ms, and later requests are answered at
    // once.
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{
        {"method", "GET"}, {"path", "/appointments"}, {"delay_ms", 1500}, {"times", 1}}));
    // The count of appointment answers so far, used below to tell when each request has come back.
    const auto answered = harness.http.answersTo("/appointments");
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton); // everyone: answers late
    // Waits until the sandbox has used the fault, so the delayed request is surely in flight
    // before the second one goes out.
    ASSERT_TRUE(waitFor([&] { return faultsTaken(harness.sandbox.baseUrl()); }));
    const auto before = screen->dataSource();
    // The filtered request is newer than the delayed one, so it alone may set the data source.
    choose(screen, "Ana Souza"); // answers at once
    ASSERT_TRUE(waitForNewSource(screen, before));
    // One more answer than before means only the filtered one has returned.
    EXPECT_EQ(harness.http.answersTo("/appointments"), answered + 1)
        << "the older one is still out";
    const auto anas = ids(screen->dataSource());
    EXPECT_EQ(anas.size(), 4u);
    // The late answer comes back and changes nothing.
    ASSERT_TRUE(waitFor([&] { return harness.http.answersTo("/appointments") == answered + 2; }));
    // Lets any queued slots run after the late answer before the source is compared.
    settle();
    // The late unfiltered answer left the same four ids in place and did not move the panel out of
    // Content.
    EXPECT_EQ(ids(screen->dataSource()), anas);
    EXPECT_EQ(screen->panel()->state(), LoadPanel::State::Content);
}

TEST(ScheduleScreen, OneUnreadableAppointmentHidesOnlyItselfWithANotice) {
    AppHarness harness;
    auto* screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br"));
    ASSERT_NE(screen, nullptr);
    const std::int64_t today = calendarToday();
    QJsonObject broken = appointmentJson(903, kAna, backendTime(today, 12), backendTime(today, 13),
                                         "SCHEDULED", "Quebrado");
    // A number where the backend sends time text makes this record fail to convert. Record 902
    // fails too, because its start is free text.
    broken["started_at"] = 1400; // not a text: the record does not convert
    QJsonArray list{
        appointmentJson(901, kAna, backendTime(today, 9), backendTime(today, 10), "CONFIRMED",
                        "Primeira"),
        broken,
        appointmentJson(902, kCarla, "amanhã cedo", backendTime(today, 11), "SCHEDULED",
                        "Ilegível"),
        appointmentJson(904, kCarla, backendTime(today, 15), backendTime(today, 16), "SCHEDULED",
                        "Última"),
    };
    // One answer with these four records replaces the normal appointment list.
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "GET"},
                                                     {"path", "/appointments"},
                                                     {"status", 200},
                                                     {"body", QJsonObject{{"appointments", list}}},
                                                     {"times", 1}}));
    const auto before = screen->dataSource();
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForNewSource(screen, before));
    // Each unreadable record is dropped alone, and the readable ones keep their order.
    EXPECT_EQ(ids(screen->dataSource()), (std::vector<std::string>{"901", "904"}));
    // Both dropped records count toward the notice, whose text names how many were hidden.
    EXPECT_EQ(screen->leftOutCount(), 2);
    EXPECT_TRUE(screen->notice()->isVisibleTo(screen));
    EXPECT_EQ(screen->notice()->text(), "2 agendamentos não puderam ser exibidos.");
    EXPECT_EQ(screen->dayView()->boxes().size(), 2u);

    // The next good load takes the notice away.
    const auto broken_ = screen->dataSource();
    // The fault was for one answer only, so this reload gets the normal data and the notice is
    // hidden again.
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForNewSource(screen, broken_));
    EXPECT_FALSE(screen->notice()->isVisibleTo(screen));
}

TEST(ScheduleScreen, AFailedLoadSaysSoInPlaceOfTheCalendarAndRetries) {
    AppHarness harness;
    auto* screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br"));
    ASSERT_NE(screen, nullptr);
    // Only the next GET /appointments answers 500.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/appointments", 500));
    QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
    // The failure replaces the calendar in the load panel, and its text names the agenda.
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(screen->panel()->failureText().contains("agenda"));
    const auto before = screen->dataSource();
    // Retry sends the same load again. The fault is used up, so the normal seven come back.
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForNewSource(screen, before));
    EXPECT_EQ(screen->dataSource()->appointments().size(), 7u);
}

TEST(ScheduleScreen, TheAgendaEntryFollowsTheConnectionLikeClientes) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    // A cellular link takes effect only once the shell refreshes, which opening screen 0 triggers.
    harness.context().connectivity.report(core::ConnectionMedium::Cellular);
    home->openScreenAt(0); // the shell's next refresh
    EXPECT_TRUE(home->menu()->look(core::MenuEntry::Agenda).faded);
    home->openMenu();
    // A tap on the faded agenda entry leaves the selected screen at index 0.
    QTest::mouseClick(home->menu()->entryButton(core::MenuEntry::Agenda), Qt::LeftButton);
    EXPECT_EQ(home->selectedIndex(), 0); // nothing happened
    // Back on a wired link the entry opens normally, and the agenda becomes screen 3.
    harness.context().connectivity.report(core::ConnectionMedium::Ethernet);
    home->openScreenAt(0);
    EXPECT_NE(openAgenda(home), nullptr);
    EXPECT_EQ(home->selectedIndex(), 3);
}

TEST(ScheduleScreen, TheCalendarFollowsABookingAndAChangeByItselfAndSaysSo) {
    AppHarness harness;
    auto* screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->dataSource()->appointments().size(), 7u);
    const std::int64_t today = calendarToday();
    ASSERT_EQ(entryAt(screen->dataSource(), today, 20), nullptr);
    // The shared controller is the same object the screen listens to, so its writes reach the
    // calendar.
    auto agenda = AgendaController::shared(harness.context());
    const AgendaController::Fields fields{
        .professionalId = kAna,
        .note = "",
        .customerId = 101,
        .serviceId = 1022,
        .start = core::atTime(core::dateOfDay(today), 20, 0),
        .end = core::atTime(core::dateOfDay(today), 20, 30),
    };

    // A booking: the new appointment shows without "Atualizar", and the bar says so.
    auto before = screen->dataSource();
    // Creating the booking makes the screen load a new source on its own, with 8 appointments.
    agenda->create(fields);
    ASSERT_TRUE(waitForNewSource(screen, before));
    const auto* booked = entryAt(screen->dataSource(), today, 20);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(screen->dataSource()->appointments().size(), 8u);
    // The message bar shows the screen's fixed update text after the calendar follows the change.
    EXPECT_EQ(harness.navigator().messageBar()->text(), ScheduleScreen::updatedText());

    // A cancellation: it leaves the calendar the same way.
    before = screen->dataSource();
    // Setting the status to "CANCELED" takes the booking out of the calendar, back to seven.
    agenda->updateAppointment(QString::fromStdString(booked->id), fields, "CANCELED");
    ASSERT_TRUE(waitForNewSource(screen, before));
    EXPECT_EQ(entryAt(screen->dataSource(), today, 20), nullptr);
    EXPECT_EQ(screen->dataSource()->appointments().size(), 7u);

    // A refused write leaves the calendar as it is.
    ASSERT_TRUE(harness.sandbox.failNext("POST", "/appointments", 422, R"({"messages":["Não"]})"));
    before = screen->dataSource();
    agenda->create(fields);
    // The refused POST gives no new-source event to wait for, so the test waits for the controller
    // to finish instead.
    ASSERT_TRUE(waitFor([&] { return !agenda->isLoading(); }));
    settle();
    // Same pointer: the screen did not reload after the refused write.
    EXPECT_EQ(screen->dataSource(), before);
}
