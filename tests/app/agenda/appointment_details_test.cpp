/*
 * Runs the appointment details dialog inside the whole app against the sandbox backend. Each test
 * signs in, opens the agenda, taps a demo appointment and checks its fields, its status-dependent
 * actions, and what each action sends or opens. The demo data supplies a scheduled appointment
 * tomorrow at 11:00 and a confirmed one today at 10:00. Failures are injected with failNext or
 * setFault before the action that triggers the request, and each one is consumed by the first
 * matching request. Request bodies are read back from the harness's recorded HTTP traffic.
 */
#include "agenda_support.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/agenda/appointment_details_dialog.h"
#include "app/views/agenda/appointment_history_dialog.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/home_page.h"
#include "core/api/api_service.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace core = pdv::core;

namespace {

// Captions are kept in button order, so comparing the lists also checks the order of the actions.
QStringList texts(const QList<QPushButton*>& buttons) {
    QStringList out;
    for (auto* button : buttons)
        out << button->text();
    return out;
}

// Opens the details of the entry at `hour` of `day` by tapping it, and waits for them.
AppointmentDetailsDialog* openDetails(AppHarness& harness, ScheduleScreen* screen, std::int64_t day,
                                      int hour) {
    if (!tapEntry(screen, day, hour))
        return nullptr;
    auto* details = harness.topDialog<AppointmentDetailsDialog>();
    if (!details)
        return nullptr;
    // Both conditions are needed: the test reads "Serviço", and a value still starting with
    // "Carregando" means it has not been filled yet. waitFor's result is not checked, so the
    // dialog is returned either way.
    waitFor([&] {
        return details->panel()->state() != LoadPanel::State::Loading &&
               !details->valueOf("Serviço").startsWith("Carregando");
    });
    return details;
}

// Each test builds its own harness and sandbox, so data written by one test does not reach
// another. screen is null when the menu did not open a ScheduleScreen, which is why every test
// asserts it first.
struct Agenda {
    AppHarness harness;
    ScheduleScreen* screen = nullptr;
    Agenda() { screen = openAgenda(harness.signInToShell("caixa@kavrin.com.br")); }
};

} // namespace

// The scheduled appointment of tomorrow at 11:00 offers four actions in a fixed order. Empty notes
// show "-".
TEST(AppointmentDetailsDialog, AScheduledAppointmentAndItsActions) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto tomorrow = calendarToday() + 1;
    auto* details = openDetails(agenda.harness, agenda.screen, tomorrow, 11);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->valueOf("Cliente"), "Rafael Costa");
    EXPECT_EQ(details->valueOf("Telefone"), "(21) 98123-9090");
    EXPECT_EQ(details->valueOf("E-mail"), "rafael.costa@exemplo.com.br");
    EXPECT_EQ(details->valueOf("Status"), "AGENDADO");
    EXPECT_EQ(details->valueOf("Profissional"), "Carla Mendes");
    EXPECT_EQ(details->valueOf("Serviço"), "Hidratação");
    const auto date = core::dateOfDay(tomorrow);
    // The expected period is built from the day number, so the test holds on any run day. For
    // example, 5 March of a year gives "05/03/<year> 11:00 - 12:00".
    EXPECT_EQ(details->valueOf("Horário Agendado"),
              QString::asprintf("%02d/%02d/%04d 11:00 - 12:00", date.day, date.month, date.year));
    EXPECT_EQ(details->valueOf("Observações"), "-");
    EXPECT_EQ(details->valueOf("Criado por"), "Operador Kavrin");
    EXPECT_EQ(texts(details->actionButtons()),
              (QStringList{"HISTÓRICO", "EDITAR", "CONFIRMAR", "EXCLUIR"}));
}

// A confirmed appointment offers a new sale and reopening in place of edit, confirm and delete.
TEST(AppointmentDetailsDialog, AConfirmedOneOffersANewSaleAndReopening) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    auto* details = openDetails(agenda.harness, agenda.screen, calendarToday(), 10);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->valueOf("Status"), "CONFIRMADO");
    EXPECT_EQ(details->valueOf("Observações"), "Trazer referência de corte");
    EXPECT_EQ(texts(details->actionButtons()),
              (QStringList{"HISTÓRICO", "CRIAR NOVA VENDA", "REABRIR"}));

    // "CRIAR NOVA VENDA": the shell on the sale screen over the current page, the sale filled
    // with the appointment's customer, professional and service.
    const QString customer = details->valueOf("Cliente");
    const QString service = details->valueOf("Serviço");
    auto& navigator = agenda.harness.navigator();
    // The dialog closes, and the shell moves to menu index 0, where the sale screen is expected.
    QTest::mouseClick(details->action("CRIAR NOVA VENDA"), Qt::LeftButton);
    EXPECT_EQ(navigator.dialogCount(), 0);
    EXPECT_EQ(navigator.pageCount(), 2);
    ASSERT_NE(agenda.harness.homePage(), nullptr);
    EXPECT_EQ(agenda.harness.homePage()->selectedIndex(), 0);
    auto* sale = qobject_cast<SalesPage*>(agenda.harness.homePage()->currentScreen());
    ASSERT_NE(sale, nullptr);
    // The cart fills after the sale screen loads, so the row count is awaited before the row is
    // read.
    ASSERT_TRUE(waitFor([&] { return sale->cartModel()->cart().rows().size() == 1; }));
    const core::CartRow& row = sale->cartModel()->cart().rows().front();
    EXPECT_EQ(QString::fromStdString(row.name), service);
    EXPECT_EQ(row.item_type, "Service");
    EXPECT_EQ(row.quantity, 1.0);
    EXPECT_EQ(sale->professionalId(), kCarla);
    ASSERT_TRUE(sale->customerId());
    EXPECT_EQ(sale->customerName(), customer);
    // The demo cashier has no open register: the operator is told, and the sale stays filled.
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<WarningDialog>() != nullptr; }));
    EXPECT_TRUE(agenda.harness.topDialog<WarningDialog>()->text().contains("caixa está fechado"));
}

// The catalogue request is failed before the click, so the new sale screen's first item list gets
// a 500.
TEST(AppointmentDetailsDialog, ASaleFromAnAppointmentKeepsWhatCouldBeFilled) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    auto* details = openDetails(agenda.harness, agenda.screen, calendarToday(), 10);
    ASSERT_NE(details, nullptr);
    const QString customer = details->valueOf("Cliente");
    // The new sale screen cannot load the catalogue: the service cannot be put in the cart.
    ASSERT_TRUE(agenda.harness.sandbox.failNext("GET", "/private/v1/items/list", 500,
                                                R"({"messages": ["fora do ar"]})"));
    QTest::mouseClick(details->action("CRIAR NOVA VENDA"), Qt::LeftButton);
    auto* sale = qobject_cast<SalesPage*>(agenda.harness.homePage()->currentScreen());
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<WarningDialog>() != nullptr; }));
    const QString text = agenda.harness.topDialog<WarningDialog>()->text();
    EXPECT_TRUE(text.contains("catálogo não pôde ser carregado")) << text.toStdString();
    // No row could be added, but the professional and customer taken from the appointment stay
    // filled.
    EXPECT_TRUE(sale->cartModel()->cart().rows().empty());
    EXPECT_EQ(sale->professionalId(), kCarla) << "what could be filled is kept";
    EXPECT_EQ(sale->customerName(), customer);
}

// The appointment is created through the API service rather than the form: no customer, yesterday
// from 08:00 for 1800 seconds. After a reload, its look must be Late.
TEST(AppointmentDetailsDialog, ALateOneIsRedAndConfirmingSendsTheStoredTimes) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    // A scheduled appointment of yesterday: late.
    const auto yesterday = calendarToday() - 1;
    const auto start = core::atTime(core::dateOfDay(yesterday), 8, 0);
    bool created = false;
    agenda.harness.context().api.createAppointment(
        kAna, "", std::nullopt, 1023, start, core::addSeconds(start, 1800),
        [&](core::ApiResult<bool> result) { created = result.value_or(false); });
    ASSERT_TRUE(waitFor([&] { return created; }));
    ASSERT_TRUE(reload(agenda.screen));
    EXPECT_EQ(entryAt(agenda.screen->dataSource(), yesterday, 8)->look,
              core::AppointmentLook::Late);
    auto* details = openDetails(agenda.harness, agenda.screen, yesterday, 8);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->valueOf("Status"), "ATRASADO");
    EXPECT_EQ(details->valueOf("Cliente"), "");
    // These are the raw backend strings the dialog received. They are compared with what the
    // confirmation sends, to show that the times are not converted again.
    const auto stored = details->appointment()->startedAt.value_or("");
    const auto storedEnd = details->appointment()->endedAt.value_or("");

    QTest::mouseClick(details->action("CONFIRMAR"), Qt::LeftButton);
    EXPECT_EQ(agenda.harness.navigator().dialogCount(), 0); // closed at once
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    EXPECT_EQ(agenda.harness.topDialog<SuccessCard>()->text(),
              "Agendamento concluído com sucesso!");
    // The last recorded request whose path contains "/appointments/" is taken as the confirmation.
    // Its JSON body holds an "appointment" object.
    const auto puts = agenda.harness.http.matching("/appointments/");
    ASSERT_FALSE(puts.empty());
    const auto body = QJsonDocument::fromJson(QByteArray::fromStdString(*puts.back().body))
                          .object()["appointment"]
                          .toObject();
    EXPECT_EQ(body["status"].toString(), "CONFIRMED");
    EXPECT_EQ(body["started_at"].toString().toStdString(), stored); // as received
    EXPECT_EQ(body["ended_at"].toString().toStdString(), storedEnd);
    // After a reload, the same entry is drawn as confirmed.
    ASSERT_TRUE(reload(agenda.screen));
    EXPECT_EQ(entryAt(agenda.screen->dataSource(), yesterday, 8)->look,
              core::AppointmentLook::Confirmed);
}

// The first cancel in the confirmation dialog returns to the details with no request sent. The
// second try confirms with Enter and removes the entry.
TEST(AppointmentDetailsDialog, CancellingAsksFirstAndCanBeCalledOff) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    const auto tomorrow = calendarToday() + 1;
    auto* details = openDetails(agenda.harness, agenda.screen, tomorrow, 11);
    ASSERT_NE(details, nullptr);
    const auto sent = agenda.harness.http.requests.size();
    QTest::mouseClick(details->action("EXCLUIR"), Qt::LeftButton);
    auto* confirm = agenda.harness.topDialog<CancelAppointmentDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(agenda.harness.topDialog<AppointmentDetailsDialog>(), details);
    EXPECT_EQ(agenda.harness.http.requests.size(), sent); // nothing sent

    QTest::mouseClick(details->action("EXCLUIR"), Qt::LeftButton);
    confirm = agenda.harness.topDialog<CancelAppointmentDialog>();
    ASSERT_NE(confirm, nullptr);
    // Enter confirms: the focus is on the highlighted "OK".
    agenda.harness.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&agenda.harness.window()));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == confirm->okButton(); }));
    QTest::keyClick(confirm->okButton(), Qt::Key_Return);
    EXPECT_EQ(agenda.harness.navigator().dialogCount(), 0);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<SuccessCard>() != nullptr; }));
    ASSERT_TRUE(reload(agenda.screen));
    // After the reload, no entry starts at 11:00 tomorrow.
    EXPECT_EQ(entryAt(agenda.screen->dataSource(), tomorrow, 11), nullptr);
}

// The demo appointment has two history entries, newest first. The second part replaces the history
// once with HTML holding an image, a link and a script.
TEST(AppointmentDetailsDialog, TheHistoryIsShownAsInertRichText) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    auto* details = openDetails(agenda.harness, agenda.screen, calendarToday(), 10);
    ASSERT_NE(details, nullptr);
    QTest::mouseClick(details->action("HISTÓRICO"), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return agenda.harness.topDialog<AppointmentHistoryDialog>() != nullptr; }));
    auto* history = agenda.harness.topDialog<AppointmentHistoryDialog>();
    ASSERT_EQ(history->changeLabels().size(), 2); // confirmed, then created (newest first)
    EXPECT_TRUE(history->changeLabels()[0]->text().contains("<b>Status</b>"));
    EXPECT_TRUE(history->changeLabels()[1]->text().contains("Agendamento criado"));
    QTest::mouseClick(history->closeButton(), Qt::LeftButton);
    EXPECT_EQ(agenda.harness.topDialog<AppointmentDetailsDialog>(), details);

    // A fragment with a picture of the backend, a link and a script.
    const QString picture = agenda.harness.sandbox.baseUrl() + "/images/espiao.png";
    const QJsonArray hostile{QJsonObject{
        {"id", 1},
        {"user_name", "Operador Kavrin"},
        {"created_at", "2026-03-01T09:12:45.000-03:00"},
        {"changes_to_text", "<p>Status <img src=\"" + picture + "\"><a href=\"" + picture +
                                "\">veja</a><script>document.write('x')</script></p>"}}};
    // The fault answers the next GET of this appointment's history once (times 1), with status 200
    // and the array as body.
    ASSERT_TRUE(agenda.harness.sandbox.setFault(
        QJsonObject{{"method", "GET"},
                    {"path", QString("/appointments/%1/history").arg(*details->appointment()->id)},
                    {"status", 200},
                    {"body", hostile},
                    {"times", 1}}));
    QTest::mouseClick(details->action("HISTÓRICO"), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return agenda.harness.topDialog<AppointmentHistoryDialog>() != nullptr; }));
    history = agenda.harness.topDialog<AppointmentHistoryDialog>();
    ASSERT_EQ(history->changeLabels().size(), 1);
    // The label keeps only paragraph markup and the link's text; the image, the anchor and the
    // script are gone.
    EXPECT_EQ(history->changeLabels()[0]->text(), "<p>Status veja</p>");
    // grab lays out and paints the label, and settle processes the pending events. Any image load
    // would therefore have happened before the log is checked for "espiao".
    history->grab(); // laid out and painted
    settle();
    EXPECT_TRUE(agenda.harness.http.matching("espiao").empty());
    EXPECT_FALSE(history->changeLabels()[0]->openExternalLinks());
}

// Three failures: the professionals list fails while opening, the history fails over open details,
// and an id that is not in the list is used.
TEST(AppointmentDetailsDialog, FailuresOfItsRequests) {
    Agenda agenda;
    ASSERT_NE(agenda.screen, nullptr);
    auto& navigator = agenda.harness.navigator();
    // The professionals: the "Erro" dialog in place of the details.
    ASSERT_TRUE(agenda.harness.sandbox.failNext("GET", "/private/v1/users/list", 500));
    ASSERT_TRUE(tapEntry(agenda.screen, calendarToday(), 10));
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(agenda.harness.topDialog<MessageDialog>()->text(),
              "Ocorreu um erro ao buscar os appointments.");
    // Only the error dialog is open; the details dialog was not pushed.
    EXPECT_EQ(navigator.dialogCount(), 1);
    agenda.harness.topDialog<MessageDialog>()->accept();

    // The history: an "Erro" dialog over the details, which stay.
    auto* details = openDetails(agenda.harness, agenda.screen, calendarToday(), 10);
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(agenda.harness.sandbox.failNext(
        "GET", QString("/appointments/%1/history").arg(*details->appointment()->id), 500));
    QTest::mouseClick(details->action("HISTÓRICO"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return agenda.harness.topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(agenda.harness.topDialog<MessageDialog>()->text(),
              "Não foi possível carregar o histórico.");
    agenda.harness.topDialog<MessageDialog>()->accept();
    // The details are closed and the events processed, so the next dialog starts from an empty
    // stack.
    details->reject();
    settle();

    // An id that is not in the list.
    auto* missing = new AppointmentDetailsDialog(agenda.harness.context(), 999999);
    navigator.push(missing);
    ASSERT_TRUE(waitFor([&] { return missing->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(missing->panel()->failureText().startsWith("Agendamento não encontrado"));
}
