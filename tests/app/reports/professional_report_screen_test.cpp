// Sales per professional ("VENDAS POR PROFISSIONAL") against the sandbox: the sales the test posts,
// the totals row, the payment-method dialog, the date range field, and failures.
#include "app/components/date_picker_dialog.h"
#include "app/components/date_range_field.h"
#include "app/components/load_panel.h"
#include "app/views/reports/professional_payments_dialog.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "app/views/reports/sales_by_professional_screen.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "report_data.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;
using Tester = QAbstractItemModelTester;

namespace {

// Clicks Finance and then SalesByProfessional in the opened menu. Returns null unless the current
// screen is a SalesByProfessionalScreen.
reports::SalesByProfessionalScreen* openReport(HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Finance), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::SalesByProfessional), Qt::LeftButton);
    return qobject_cast<reports::SalesByProfessionalScreen*>(home->currentScreen());
}

// Matches column 0 exactly and returns the first such row, or -1 when the name is missing.
int rowOf(const QAbstractItemModel* model, const QString& name) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (cell(model, row, 0) == name)
            return row;
    return -1;
}

QString money(const char* figure) {
    return QString::fromUtf8("R$\u00a0") + QString::fromUtf8(figure);
}

// Counts the recorded requests to the report path. Comparing counts shows whether picking a date
// sent a request.
std::size_t reportRequests(AppHarness& harness) {
    return harness.http.matching("/reports/sales_per_professional").size();
}

} // namespace

TEST(SalesPerProfessional, RowsTotalsAndEachProfessionalsPaymentMethods) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto cashier = openRegister(harness);
    // Ana Souza (3): a product by cash and a service by PIX; Bruno Lima (4): one service by cash.
    postSale(harness, cashier, 3, {line(1001, "Product", 39.9)}, 101);
    postSale(harness, cashier, 3, {line(1022, "Service", 45)}, 104);
    postSale(harness, cashier, 4, {line(1023, "Service", 35)}, 101);

    auto* screen = openReport(home);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(home->selectedIndex(), 8);
    auto* model = screen->listView()->model();
    Tester tester(model, Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));

    // Ana's row: column 1 is the sale count, 2 products, 3 services, 4 the average ticket and 5
    // the total. Her ticket is 84,90 / 2 = 42,45.
    const int ana = rowOf(model, "Ana Souza");
    ASSERT_GE(ana, 0);
    EXPECT_EQ(cell(model, ana, 1), "2");
    EXPECT_EQ(cell(model, ana, 2), money("39,90"));
    EXPECT_EQ(cell(model, ana, 3), money("45,00"));
    EXPECT_EQ(cell(model, ana, 4), money("42,45"));
    EXPECT_EQ(cell(model, ana, 5), money("84,90"));
    EXPECT_EQ(model->data(model->index(ana, 5), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // A professional without sales: 0 sales, R$ 0,00 as ticket.
    const int carla = rowOf(model, "Carla Mendes");
    ASSERT_GE(carla, 0);
    EXPECT_EQ(cell(model, carla, 1), "0");
    EXPECT_EQ(cell(model, carla, 4), money("0,00"));

    // The last row is TOTAL. Services are 45 + 35 = 80,00 and the total is 119,90. The ticket is
    // 119,90 / 3 = 39,966…, rounded to 39,97.
    const int total = model->rowCount() - 1;
    EXPECT_EQ(cell(model, total, 0), "TOTAL");
    EXPECT_EQ(cell(model, total, 1), "3");
    EXPECT_EQ(cell(model, total, 2), money("39,90"));
    EXPECT_EQ(cell(model, total, 3), money("80,00"));
    EXPECT_EQ(cell(model, total, 4), money("39,97"));
    EXPECT_EQ(cell(model, total, 5), money("119,90"));
    // The TOTAL row has no magnifier.
    EXPECT_EQ(screen->listView()->detailsButton(total), nullptr);

    ASSERT_NE(screen->listView()->detailsButton(ana), nullptr);
    QTest::mouseClick(screen->listView()->detailsButton(ana), Qt::LeftButton);
    auto* details = harness.topDialog<reports::ProfessionalPaymentsDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->title(), QString::fromUtf8("Métodos de Pagamentos \nAna Souza"));
    Tester linesTester(details->model(), Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return details->panel()->state() == LoadPanel::State::Content; }));
    auto* lines = details->model();
    // Methods with no sales are listed at 0,00, as row 1 shows.
    ASSERT_EQ(lines->rowCount(), 5); // one per payment method, the total left out
    EXPECT_EQ(cell(lines, 0, 0), "Dinheiro");
    EXPECT_EQ(cell(lines, 0, 1), money("39,90"));
    EXPECT_EQ(cell(lines, 3, 0), "PIX");
    EXPECT_EQ(cell(lines, 3, 1), money("45,00"));
    EXPECT_EQ(cell(lines, 1, 1), money("0,00"));
    QTest::mouseClick(details->closeButton(), Qt::LeftButton);
    settle();
    // Closing the dialog leaves no dialog open in the navigator.
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
}

TEST(SalesPerProfessional, TheRangeFieldReportsOnlyAPickedEndAndTheLatestRangeWins) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openReport(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    const std::size_t before = reportRequests(harness);
    const QDate yesterday = QDate::currentDate().addDays(-1);

    // A start picked, the end picker cancelled: the start shows, nothing is asked.
    QTest::mouseClick(screen->dateField()->startButton(), Qt::LeftButton);
    auto* picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(yesterday);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    settle();
    auto* endPicker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(endPicker, nullptr);
    EXPECT_NE(endPicker, picker);
    // The end picker's minimum date is the picked start, so the range cannot be reversed.
    EXPECT_EQ(endPicker->calendar()->minimumDate(), yesterday); // never before the start
    QTest::keyClick(endPicker, Qt::Key_Escape);
    settle();
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_EQ(screen->dateField()->startButton()->text(), yesterday.toString("dd/MM/yyyy"));
    // Cancelling the end leaves the start button showing the picked day. No request is sent and
    // the screen's startDate stays today.
    EXPECT_EQ(reportRequests(harness), before);
    EXPECT_EQ(screen->startDate(), QDate::currentDate());

    // The end picked (yesterday's demo sales, slow) and then a range of 2001, fast: 2001 stays.
    ASSERT_TRUE(harness.sandbox.setFault(
        {{"path", "/reports/sales_per_professional"}, {"delay_ms", 1200}, {"times", 1}}));
    // The start picked earlier is kept, so choosing only the end sends the request. It is counted
    // as soon as OK is clicked, with both range ends set to yesterday.
    QTest::mouseClick(screen->dateField()->endButton(), Qt::LeftButton);
    picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(yesterday);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    EXPECT_EQ(reportRequests(harness), before + 1);
    EXPECT_EQ(screen->startDate(), yesterday);
    EXPECT_EQ(screen->endDate(), yesterday);

    // After OK on the start, a new end picker is on top, so topDialog is asked again for each
    // step.
    QTest::mouseClick(screen->dateField()->startButton(), Qt::LeftButton);
    harness.topDialog<DatePickerDialog>()->calendar()->setSelectedDate(QDate(2001, 1, 1));
    QTest::mouseClick(harness.topDialog<DatePickerDialog>()->okButton(), Qt::LeftButton);
    settle();
    harness.topDialog<DatePickerDialog>()->calendar()->setSelectedDate(QDate(2001, 1, 31));
    QTest::mouseClick(harness.topDialog<DatePickerDialog>()->okButton(), Qt::LeftButton);
    // The slow answer for yesterday arrives during this wait. A zero count in TOTAL proves the
    // 2001 answer stayed in the table.
    ASSERT_TRUE(waitFor([&] { return harness.qtHttp.inFlight() == 0; }, 8000));
    settle();
    const int total = model->rowCount() - 1;
    EXPECT_EQ(cell(model, total, 0), "TOTAL");
    EXPECT_EQ(cell(model, total, 1), "0"); // not yesterday's sales
    EXPECT_EQ(screen->endDate(), QDate(2001, 1, 31));

    // Yesterday alone shows the demo sales; a failure shows "Tentar novamente".
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/reports/sales_per_professional", 500));
    // showDays loads a range directly, without the pickers; here it meets the queued 500.
    screen->showDays(yesterday, yesterday);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return screen->panel()->state() == LoadPanel::State::Content &&
               cell(model, model->rowCount() - 1, 1).toInt() > 0;
    }));
}

// The details dialog opens from the keyboard too, with Return on the current row. A failed load of
// the payment methods offers retry.
TEST(SalesPerProfessional, PaymentMethodsThatFailToLoadOfferRetry) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openReport(home);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/company_payment_methods/list", 500));
    screen->listView()->view()->setFocus();
    screen->listView()->view()->setCurrentIndex(screen->listView()->model()->index(0, 0));
    // The view needs focus and a current index before Return can open the first row's dialog.
    QTest::keyClick(screen->listView()->view(), Qt::Key_Return);
    auto* details = harness.topDialog<reports::ProfessionalPaymentsDialog>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(waitFor([&] { return details->panel()->state() == LoadPanel::State::Failed; }));
    QTest::mouseClick(details->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return details->panel()->state() == LoadPanel::State::Content; }));
    // After the retry there are five rows in the model and five loaded payment methods.
    EXPECT_EQ(details->model()->rowCount(), 5);
    EXPECT_EQ(details->paymentMethods().size(), 5u);
}
