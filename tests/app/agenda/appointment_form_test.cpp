/*
 * Exercises the appointment form: booking by tapping a free slot in the day view, validation, a
 * refused booking, editing from the details, durations not among the choices, an end past
 * midnight, unreadable stored times, taps that hit no slot, and choosing a customer. Request
 * bodies are read with lastBody. They carry local wall-clock times such as
 * "2026-03-05T14:00:00.000", while the stored backend times are UTC strings three hours later.
 * Forms opened from a tap, from the details, or built directly are all awaited with waitForLists
 * before use.
 */
#include "agenda_support.h"
#include "app/components/date_picker_dialog.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/agenda/appointment_details_dialog.h"
#include "app/views/agenda/appointment_form_dialog.h"
#include "app/views/agenda/booking_fields.h"
#include "app/views/agenda/calendar_month_view.h"
#include "app/views/customers/customer_picker.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace core = pdv::core;

namespace {

// Same start as the details tests: a fresh harness, signed in, with the agenda open.
struct AgendaWithForm {
    AppHarness harness;
    ScheduleScreen* screen = nullptr;
    AgendaWithForm() { screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br")); }

    // Taps the free slot at `hour` of `day` in the day view; the form that opens, with its lists.
    AppointmentFormDialog* tapSlot(std::int64_t day, int hour) {
        // The day is shown and scrolled first, so that slotPoint maps the hour to a visible point
        // in the viewport.
        showDay(screen, day, hour);
        QTest::mouseClick(screen->dayView()->viewport(), Qt::LeftButton, {},
                          screen->dayView()->slotPoint(day, hour));
        auto* form = harness.topDialog<AppointmentFormDialog>();
        // A form is only awaited when the tap opened one; otherwise null is returned.
        if (form)
            waitForLists(form);
        return form;
    }
    // Item 0 of both boxes is a placeholder, so a count above 1 means the professionals and
    // services have arrived. This helper is static so forms opened from the details or built
    // directly can use it too.
    static void waitForLists(AppointmentFormDialog* form) {
        waitFor([&] {
            return form->professionalBox()->count() > 1 && form->serviceBox()->count() > 1;
        });
    }
    // The body of the last request to `part` that carried one (the calendar's own reloads
    // after a write carry none).
    QJsonObject lastBody(const std::string& part) const {
        // Searched from newest to oldest, skipping requests without a body. An empty object is
        // returned when none has one, and its fields then read as missing.
        const auto sent = harness.http.matching(part);
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->body && !it->body->empty())
                return QJsonDocument::fromJson(QByteArray::fromStdString(*it->body))
                    .object()["appointment"]
                    .toObject();
        }
        return {};
    }
};

void choose(QComboBox* box, const QString& text) {
    // findText gives -1 for a text that is not there, which clears the selection. A misspelt name
    // therefore shows up as a validation warning.
    box->setCurrentIndex(box->findText(text));
}

// For example, the day number of 5 March 2026 gives "2026-03-05".
QString isoDay(std::int64_t day) {
    const auto date = core::dateOfDay(day);
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

// The hour and minute are found by item data, not by text. A failed ASSERT here only returns from
// this helper, and the caller goes on.
void pickTime(AppHarness& harness, AppointmentFormDialog* form, int hour, int minute) {
    QTest::mouseClick(form->timeField()->field(), Qt::LeftButton);
    auto* picker = harness.topDialog<TimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->hours()->setCurrentIndex(picker->hours()->findData(hour));
    picker->minutes()->setCurrentIndex(picker->minutes()->findData(minute));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

void chooseDuration(AppointmentFormDialog* form, const QString& label) {
    auto* box = form->durationField()->box();
    const int index = box->findText(label);
    // setCurrentIndex does not emit activated, which Qt only emits on user interaction. The signal
    // is emitted here, and the end-time checks confirm the form then recomputes.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

// A tap on 14:00 gives a 14:00 start, the default 00:30 duration and a 14:30 end. The professional
// box holds the placeholder plus four professionals, hence 5.
TEST(AppointmentForm, BookingAFreeSlotAndSeeingItAppear) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto day = calendarToday() + 3;
    auto* form = agenda.tapSlot(day, 14);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(core::dayNumber(agenda.screen->displayDate()), day); // the tapped day is shown
    EXPECT_EQ(agenda.screen->displayDate().hour, 14);
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(form->timeField()->field()->text(), "14:00");
    EXPECT_EQ(form->durationField()->box()->currentText(), "00:30");
    EXPECT_EQ(form->endTimeField()->text(), "14:30");
    EXPECT_EQ(form->professionalBox()->itemText(0), "Selecionar o profissional");
    EXPECT_EQ(form->professionalBox()->count(), 5); // the unit's four professionals
    EXPECT_EQ(form->serviceBox()->itemText(0), "Selecionar o Serviço");

    // Without a professional nothing is sent.
    const auto loads = agenda.harness.http.matching("/appointments").size();
    // Validation checks the professional first, then the service. The request count from before
    // shows neither warning sent anything.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_NE(agenda.harness.topDialog<WarningDialog>(), nullptr);
    EXPECT_EQ(agenda.harness.topDialog<WarningDialog>()->text(),
              "Por favor, selecione um profissional.");
    agenda.harness.topDialog<WarningDialog>()->accept();
    choose(form->professionalBox(), "Ana Souza");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(agenda.harness.topDialog<WarningDialog>()->text(),
              "Por favor, selecione um serviço.");
    agenda.harness.topDialog<WarningDialog>()->accept();
    EXPECT_EQ(agenda.harness.http.matching("/appointments").size(), loads);

    choose(form->serviceBox(), "Escova");
    form->notesField()->setPlainText("Primeira vez");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    EXPECT_EQ(agenda.harness.topDialog<AppointmentFormDialog>(),
              form); // open while the backend answers
    // While the backend answers, the form stays open with its button disabled, so it cannot be
    // sent twice.
    EXPECT_FALSE(form->submitButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(agenda.harness.navigator().dialogCount(), 1); // only the card
    const auto body = agenda.lastBody("/appointments");
    // With no customer picked, customer_id is sent as null.
    EXPECT_EQ(body["started_at"].toString(), isoDay(day) + "T14:00:00.000");
    EXPECT_EQ(body["ended_at"].toString(), isoDay(day) + "T14:30:00.000");
    EXPECT_TRUE(body["customer_id"].isNull());
    EXPECT_EQ(body["professional_id"].toInt(), kAna);

    ASSERT_TRUE(reload(agenda.screen));
    const auto* booked = entryAt(agenda.screen->dataSource(), day, 14);
    ASSERT_NE(booked, nullptr);
    // The entry's subject ends with the time and an empty customer name.
    EXPECT_TRUE(booked->subject.ends_with(" 14:00 - "));
    // The end is compared in minutes: 14 * 60 + 30 = 870.
    EXPECT_EQ(booked->end.hour * 60 + booked->end.minute, 14 * 60 + 30);
}

// The 422 message is shown after a line break under the fixed text. The form keeps every value and
// re-enables its button.
TEST(AppointmentForm, ARefusedBookingKeepsTheFormAndItsValues) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto day = calendarToday() + 4;
    auto* form = agenda.tapSlot(day, 9);
    ASSERT_NE(form, nullptr);
    choose(form->professionalBox(), "Carla Mendes");
    choose(form->serviceBox(), "Manicure");
    form->notesField()->setPlainText("Cliente nova");
    ASSERT_TRUE(agenda.harness.sandbox.failNext("POST", "/appointments", 422,
                                                R"({"messages":["Horário indisponível"]})"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(agenda.harness.topDialog<MessageDialog>()->text(),
              "Não foi possível realizar o cadastro!\nHorário indisponível");
    agenda.harness.topDialog<MessageDialog>()->accept();
    ASSERT_EQ(agenda.harness.topDialog<AppointmentFormDialog>(), form);
    EXPECT_EQ(form->professionalBox()->currentText(), "Carla Mendes");
    EXPECT_EQ(form->serviceBox()->currentText(), "Manicure");
    EXPECT_EQ(form->notesField()->toPlainText(), "Cliente nova");
    EXPECT_TRUE(form->submitButton()->isEnabled());

    // Corrected and sent again.
    pickTime(agenda.harness, form, 10, 30);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(agenda.lastBody("/appointments")["started_at"].toString(),
              isoDay(day) + "T10:30:00.000");
}

// Editing the scheduled appointment of tomorrow: the stored 14:00Z start is shown as 11:00. The
// one-hour duration is selected, and the submit button reads "EDITAR".
TEST(AppointmentForm, EditingAndMovingOne) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto tomorrow = calendarToday() + 1;
    ASSERT_TRUE(tapEntry(agenda.screen, tomorrow, 11));
    auto* details = agenda.harness.topDialog<AppointmentDetailsDialog>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(waitFor([&] { return details->action("EDITAR") != nullptr; }));
    QTest::mouseClick(details->action("EDITAR"), Qt::LeftButton);
    auto* form = agenda.harness.topDialog<AppointmentFormDialog>();
    ASSERT_NE(form, nullptr);
    AgendaWithForm::waitForLists(form);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->submitButton()->text(), "EDITAR");
    EXPECT_EQ(form->customerField()->text(), "Rafael Costa");
    EXPECT_EQ(form->professionalBox()->currentText(), "Carla Mendes");
    EXPECT_EQ(form->serviceBox()->currentText(), "Hidratação");
    EXPECT_EQ(form->timeField()->field()->text(), "11:00"); // three hours before the stored 14:00Z
    EXPECT_EQ(form->durationField()->box()->currentText(), "01:00");
    EXPECT_EQ(form->endTimeField()->text(), "12:00");

    // Moved to the next day at 15:00.
    QTest::mouseClick(form->dateField()->field(), Qt::LeftButton);
    auto* calendar = agenda.harness.topDialog<DatePickerDialog>();
    ASSERT_NE(calendar, nullptr);
    const auto next = core::dateOfDay(tomorrow + 1);
    // The date picker gets the next day. The time is then set to 15:00, and the end follows the
    // kept one-hour duration to 16:00.
    calendar->calendar()->setSelectedDate(QDate(next.year, next.month, next.day));
    QTest::mouseClick(calendar->okButton(), Qt::LeftButton);
    pickTime(agenda.harness, form, 15, 0);
    EXPECT_EQ(form->endTimeField()->text(), "16:00");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    // The form and the details both closed, so only the success card remains.
    EXPECT_EQ(agenda.harness.navigator().dialogCount(), 1); // the form and the details closed
    const auto body = agenda.lastBody("/appointments/");
    EXPECT_EQ(body["status"].toString(), "SCHEDULED");
    EXPECT_EQ(body["started_at"].toString(), isoDay(tomorrow + 1) + "T15:00:00.000");
    EXPECT_EQ(body["ended_at"].toString(), isoDay(tomorrow + 1) + "T16:00:00.000");
    // The status stays SCHEDULED and the demo customer's id is kept. After a reload, the entry has
    // moved from 11:00 tomorrow to 15:00 the next day.
    EXPECT_EQ(body["customer_id"].toInt(), 106);

    ASSERT_TRUE(reload(agenda.screen));
    EXPECT_EQ(entryAt(agenda.screen->dataSource(), tomorrow, 11), nullptr);
    EXPECT_NE(entryAt(agenda.screen->dataSource(), tomorrow + 1, 15), nullptr);
}

// A duration that is not among the choices shows no selection while the end shows the stored end;
// sending unchanged keeps the stored end (not the start plus 30 minutes).
TEST(AppointmentForm, AnEditOfFortyMinutesKeepsItsEnd) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    // The stored times are built with backendTime, so 09:00 and 09:40 local become 12:00Z and
    // 12:40Z. The 40 minutes match no duration choice.
    core::Appointment model{.id = 0,
                            .customerId = 101,
                            .professionalId = kAna,
                            .serviceId = 1024,
                            .status = "SCHEDULED",
                            .startedAt = backendTime(calendarToday() + 5, 9).toStdString(),
                            .endedAt = backendTime(calendarToday() + 5, 9, 40).toStdString(),
                            .customerName = "Mariana Albuquerque"};
    auto* form = new AppointmentFormDialog(
        agenda.harness.context(), core::atTime(core::dateOfDay(calendarToday() + 5), 9, 0), model);
    agenda.harness.navigator().push(form);
    AgendaWithForm::waitForLists(form);
    // No duration is selected (index -1). The end and the schedule still show 09:40 rather than a
    // default of start plus 30 minutes.
    EXPECT_EQ(form->durationField()->box()->currentIndex(), -1);
    EXPECT_EQ(form->endTimeField()->text(), "09:40");
    EXPECT_EQ(form->schedule().end(), core::atTime(core::dateOfDay(calendarToday() + 5), 9, 40));
    // Choosing a listed duration replaces the stored end: 09:00 plus one hour gives 10:00.
    chooseDuration(form, "01:00");
    EXPECT_EQ(form->endTimeField()->text(), "10:00");
}

// The end of a booking that passes midnight goes on the next day, so the backend takes it.
TEST(AppointmentForm, ABookingPastMidnightEndsTheNextDay) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto day = calendarToday() + 2;
    auto* form = agenda.tapSlot(day, 23);
    ASSERT_NE(form, nullptr);
    // 23:30 plus one hour shows 00:30. The body's ended_at carries the next day's date.
    pickTime(agenda.harness, form, 23, 30);
    chooseDuration(form, "01:00");
    EXPECT_EQ(form->endTimeField()->text(), "00:30");
    choose(form->professionalBox(), "Ana Souza");
    choose(form->serviceBox(), "Barba");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(agenda.lastBody("/appointments")["ended_at"].toString(),
              isoDay(day + 1) + "T00:30:00.000");
}

TEST(AppointmentForm, UnreadableStoredTimesKeepItFromSendingAndSayWhichField) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    // The start cannot be read while the end can, so the form must name the start field ("início")
    // as the problem.
    core::Appointment model{.id = 7,
                            .professionalId = kAna,
                            .serviceId = 1024,
                            .status = "SCHEDULED",
                            .startedAt = "ontem às 10",
                            .endedAt = "2026-03-05T13:40:00.000Z"};
    auto* form = new AppointmentFormDialog(agenda.harness.context(),
                                           core::DateTime{2026, 3, 5, 10, 0}, model);
    agenda.harness.navigator().push(form);
    AgendaWithForm::waitForLists(form);
    EXPECT_TRUE(form->timesProblem()->isVisibleTo(form));
    EXPECT_TRUE(form->timesProblem()->text().contains("início"));
    // Without a start, no end can be computed, and "--:--" is shown.
    EXPECT_EQ(form->endTimeField()->text(), "--:--");
    const auto sent = agenda.harness.http.requests.size();
    // Submitting shows the same field in a warning, and the request count stays unchanged.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_NE(agenda.harness.topDialog<WarningDialog>(), nullptr);
    EXPECT_TRUE(agenda.harness.topDialog<WarningDialog>()->text().contains("início"));
    agenda.harness.topDialog<WarningDialog>()->accept();
    EXPECT_EQ(agenda.harness.http.requests.size(), sent);
}

TEST(AppointmentForm, ATapWithoutDateOrTimeOpensNothing) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    agenda.screen->setView(core::CalendarView::Week);
    auto* week = agenda.screen->weekView();
    // Taps near the week view's top edge and its left edge, then near the month view's top. None
    // of them may open a dialog. settle lets any pending dialog appear before counting.
    QTest::mouseClick(week->viewport(), Qt::LeftButton, {},
                      QPoint(week->viewport()->width() / 2, 10));
    QTest::mouseClick(week->viewport(), Qt::LeftButton, {},
                      QPoint(10, week->viewport()->height() / 2));
    agenda.screen->setView(core::CalendarView::Month);
    QTest::mouseClick(agenda.screen->monthView(), Qt::LeftButton, {}, QPoint(100, 8));
    settle();
    EXPECT_EQ(agenda.harness.navigator().dialogCount(), 0);
}

TEST(AppointmentForm, TheCustomerComesFromTheCustomerPicker) {
    AgendaWithForm agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto day = calendarToday() + 6;
    auto* form = agenda.tapSlot(day, 16);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->customerButton(), Qt::LeftButton);
    auto* picker = agenda.harness.topDialog<CustomerPicker>();
    ASSERT_NE(picker, nullptr);
    // Typing filters the picker asynchronously. The search is awaited to a single row, so Return
    // picks exactly that customer.
    QTest::keyClicks(picker->searchField(), "mar");
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    EXPECT_EQ(agenda.harness.topDialog<AppointmentFormDialog>(), form);
    EXPECT_EQ(form->customerField()->text(), "Mariana Albuquerque");
    EXPECT_EQ(form->customerId(), 101);

    // "Remover Cliente": no customer, "VENDA BALCÃO" shown.
    QTest::mouseClick(form->customerButton(), Qt::LeftButton);
    picker = agenda.harness.topDialog<CustomerPicker>();
    ASSERT_NE(picker, nullptr);
    // Removing the customer clears the id and shows "VENDA BALCÃO" in the field.
    QTest::mouseClick(picker->removeButton(), Qt::LeftButton);
    EXPECT_EQ(form->customerField()->text(), "VENDA BALCÃO");
    EXPECT_EQ(form->customerId(), std::nullopt);

    QTest::mouseClick(form->customerButton(), Qt::LeftButton);
    picker = agenda.harness.topDialog<CustomerPicker>();
    QTest::keyClicks(picker->searchField(), "mar");
    ASSERT_TRUE(waitFor([&] { return picker->model().rowCount() == 1; }));
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    choose(form->professionalBox(), "Ana Souza");
    choose(form->serviceBox(), "Corte Feminino");
    // The customer is picked again, so the body carries its id, and the reloaded entry's subject
    // ends with " 16:00 - " and the customer's name.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(agenda.lastBody("/appointments")["customer_id"].toInt(), 101);
    ASSERT_TRUE(reload(agenda.screen));
    EXPECT_TRUE(entryAt(agenda.screen->dataSource(), day, 16)
                    ->subject.ends_with(" 16:00 - Mariana Albuquerque"));
}
