/*
 * Tests the registers list screen that is reached from the side menu. CashRegisters opens the
 * screen by clicking Finance and then Registers, and waits until the panel leaves Loading; Failed
 * also ends that wait, so a test can check for it. The demo data already holds a closed register
 * from the day before, so row counts include it. The tests cover headings and formatting, paging
 * ten rows at a time, the details action by click and by Enter, reopening with a refusal followed
 * by success, cancelling the reopen, and a late failed list answer that must not overwrite a newer
 * one.
 */
#include "app/components/load_panel.h"
#include "app/navigation/message_dialog.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/register/register_details_dialog.h"
#include "app/views/register/registers_list_view.h"
#include "app/views/register/registers_screen.h"
#include "app/views/register/reopen_register_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "register_fixture.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;

namespace {

class CashRegisters : public CashTest {
protected:
    // Returns null when the current screen is not a RegistersScreen, and only waits on the panel
    // when the screen was found.
    RegistersScreen* openScreen() {
        auto* shell = harness->homePage();
        shell->openMenu();
        QTest::mouseClick(shell->menu()->entryButton(MenuEntry::Finance), Qt::LeftButton);
        QTest::mouseClick(shell->menu()->entryButton(MenuEntry::Registers), Qt::LeftButton);
        auto* screen = qobject_cast<RegistersScreen*>(shell->currentScreen());
        if (screen)
            waitFor([&] { return screen->panel()->state() != LoadPanel::State::Loading; });
        return screen;
    }
    // Reads display text from columns 0 to 5; column 6 has a blank heading and holds the action
    // buttons.
    QStringList row(RegistersScreen* screen, int index) {
        QStringList cells;
        auto* model = screen->list()->model();
        for (int column = 0; column < 6; ++column)
            cells << model->index(index, column).data().toString();
        return cells;
    }
    // Clicks the button of an action column on a row of the shown page.
    void clickAction(RegistersScreen* screen, int viewRow, int column) {
        QToolButton* button = screen->list()->actionButton(viewRow, column);
        // An ASSERT in this void helper only returns from the helper, so the calling test must
        // still check for the dialog it expects.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool reopenShownOn(RegistersScreen* screen, int viewRow) {
        // Reopening counts as offered on a row only when that view row has a button in the reopen
        // column.
        return screen->list()->actionButton(viewRow, RegistersListView::reopenColumn) != nullptr;
    }
    void closeToday(double end) {
        // Closes the open register through the backend with the given closing amount, passing 0 as
        // the first argument.
        EXPECT_TRUE(value<bool>([&](auto done) { api().closeRegister(0, end, done); }));
    }
};

TEST_F(CashRegisters, TheMenuOpensTheListOfRegistersInTheReceivedOrder) {
    const auto today = openRegister(80);
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(harness->homePage()->selectedIndex(), 5);
    ASSERT_EQ(screen->panel()->state(), LoadPanel::State::Content);
    auto* model = screen->list()->model();
    // Two rows: the register opened just now and the closed one from the demo data.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Valor Abertura");
    // The column holds the register's closing amount ("end_amount"), card sales included: it is
    // titled for what it shows, not as gross sales.
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "Valor de Fechamento");
    // The action column has an empty heading.
    EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "");
    // Today's register, still open.
    const auto open = row(screen, 0);
    EXPECT_EQ(open[1], "Caixa K.");
    // Money is formatted with a non-breaking space after the currency sign, so an opening amount
    // of 80 shows as R$, nbsp, 80,00.
    EXPECT_EQ(open[2], "R$" + nbsp + "80,00");
    // An open register has no closing time and no closer yet, so both cells show "-".
    EXPECT_EQ(open[3], "-");
    EXPECT_EQ(open[4], "-");
    EXPECT_EQ(open[5], "R$" + nbsp + "0,00");
    EXPECT_EQ(model->recordAt(0)->id, today);
    // Yesterday's, closed in the evening.
    const auto closed = row(screen, 1);
    // The demo register was opened at 08:30; only the time is checked because the date depends on
    // the day of the run.
    EXPECT_TRUE(closed[0].endsWith(" 08:30")) << closed[0].toStdString();
    EXPECT_EQ(closed[2], "R$" + nbsp + "150,00");
    EXPECT_NE(closed[3], "-");
    EXPECT_EQ(closed[4], "Caixa K.");
    // Money columns are right-aligned and vertically centred.
    EXPECT_EQ(model->index(1, 5).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // The register open on this station is not offered for reopening.
    EXPECT_FALSE(screen->list()->offersReopen());
    // openRegister wrote this register's id as cashierID, so the station counts it as open and no
    // reopen button appears on its row.
    EXPECT_FALSE(reopenShownOn(screen, 0));
}

TEST_F(CashRegisters, TenAPageWithTheRange) {
    // Eleven open-and-close cycles plus the demo register make 12 rows.
    for (int i = 0; i < 11; ++i) {
        openRegister(i);
        closeToday(i);
    }
    // Writing -1 as cashierID means no register counts as open on this station, so reopening can
    // be offered.
    context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(-1));
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto* table = screen->list()->table();
    // The fatal model tester checks the page proxy's consistency while the pages change.
    QAbstractItemModelTester tester(table->pages(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(table->pages()->rowCount(), 10);
    // The range uses an en dash; with 12 rows at 10 a page, page one shows 1–10 and page two shows
    // 11–12.
    EXPECT_EQ(table->rangeText(), QStringLiteral("1\u201310 de 12"));
    // PageDown on the view moves to the next page.
    QTest::keyClick(table->view(), Qt::Key_PageDown);
    EXPECT_EQ(table->rangeText(), QStringLiteral("11\u201312 de 12"));
    EXPECT_FALSE(reopenShownOn(screen, 0)) << "only the very first register offers reopening";
    QTest::keyClick(table->view(), Qt::Key_PageUp);
    // Back on page one, only the first view row, the latest register, carries the reopen button.
    EXPECT_TRUE(reopenShownOn(screen, 0));
    EXPECT_FALSE(reopenShownOn(screen, 1));
}

// Uses the demo data alone; no register is opened first.
TEST_F(CashRegisters, TheMagnifierOpensTheRegistersDetails) {
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    clickAction(screen, 0, RegistersListView::detailsColumn);
    auto* details = harness->topDialog<RegisterDetailsDialog>();
    ASSERT_NE(details, nullptr);
    // The dialog's body loads asynchronously; its second pair names who opened the register.
    ASSERT_TRUE(waitFor([&] { return details->showsBody(); }));
    EXPECT_EQ(details->shownPairs()[1], (QPair<QString, QString>{"Aberto Por:", "Caixa Kavrin"}));
    // Escape closes the dialog so that Enter can be tried on its own.
    QTest::keyClick(details, Qt::Key_Escape);
    // Enter on the selected row does the same.
    screen->list()->view()->setCurrentIndex(screen->list()->view()->model()->index(0, 0));
    QTest::keyClick(screen->list()->view(), Qt::Key_Return);
    EXPECT_NE(harness->topDialog<RegisterDetailsDialog>(), nullptr);
}

TEST_F(CashRegisters, ReopeningTheLastRegisterLandsOnTheSaleScreen) {
    // -1 as cashierID leaves no register open on the station, so the first row offers reopening.
    context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(-1));
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->list()->offersReopen());
    // The first row's id is the register expected to be current once the reopen succeeds.
    const auto yesterday = screen->list()->model()->recordAt(0)->id;

    // A refusal is said and the confirmation stays.
    harness->sandbox.failNext("GET", "/private/v1/cashiers/reopen", 422,
                              R"({"messages": ["Nenhum caixa fechado para reabrir"]})");
    // The sandbox has been told to fail the next reopen GET with 422 and a message list; the error
    // dialog shows fixed text and then that message on a new line.
    clickAction(screen, 0, RegistersListView::reopenColumn);
    auto* confirm = harness->topDialog<ReopenRegisterDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    auto* error = waitForDialog<MessageDialog>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Não foi possível reabrir o caixa! Tente novamente!\n"
                             "Nenhum caixa fechado para reabrir");
    QTest::mouseClick(error->button(), Qt::LeftButton);
    // After the error is dismissed, the same confirmation is on top again, so a second click
    // retries the request.
    EXPECT_EQ(harness->topDialog<ReopenRegisterDialog>(), confirm);

    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    // A successful reopen rebuilds the shell: the test waits for a new home page on index 0 with
    // no dialogs left.
    ASSERT_TRUE(waitFor([&] {
        return harness->homePage() && harness->homePage() != home &&
               harness->homePage()->selectedIndex() == 0 && navigator().dialogCount() == 0;
    }));
    // The backend now reports the reopened register as the current one.
    EXPECT_EQ(openCashierId(), yesterday);
}

TEST_F(CashRegisters, CancelKeepsTheRegisterClosedAndF4AsksToo) {
    context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(-1));
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // F4 on the list opens the same confirmation as the reopen button.
    QTest::keyClick(screen->list()->view(), Qt::Key_F4);
    auto* confirm = harness->topDialog<ReopenRegisterDialog>();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(navigator().dialogCount(), 0);
    // Cancelling sends nothing: no request path contains "/reopen".
    EXPECT_TRUE(harness->http.matching("/reopen").empty());
    // Still -1, because no register was opened.
    EXPECT_EQ(openCashierId(), -1);
}

TEST_F(CashRegisters, AFailedListIsShownAndOnlyTheLatestAnswerCounts) {
    // The first list load fails with 500, so the panel ends in Failed.
    harness->sandbox.failNext("GET", "/private/v1/cashiers/list", 500);
    auto* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->panel()->state(), LoadPanel::State::Failed);
    // A one-time fault that answers 500 after 500 ms makes the next list request fail slowly.
    harness->sandbox.setFault(QJsonObject{{"method", "GET"},
                                          {"path", "/private/v1/cashiers/list"},
                                          {"status", 500},
                                          {"delay_ms", 500},
                                          {"times", 1}});
    // A baseline count of answers to the list path, so later counts are relative to it.
    const auto answered = harness->http.answersTo("/private/v1/cashiers/list");
    screen->reload();
    // faultsTaken turns true once the single fault is used up, which proves the first reload is
    // the request that met it.
    ASSERT_TRUE(waitFor([&] { return faultsTaken(); })) << "the first request met the slow fault";
    // The second reload is not faulted and finishes while the slow failing request is still out.
    screen->reload();
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    // One more answer than the baseline means only the second, successful request has come back so
    // far.
    EXPECT_EQ(harness->http.answersTo("/private/v1/cashiers/list"), answered + 1)
        << "the older request is still out";
    // The late failure comes back and changes nothing.
    ASSERT_TRUE(waitFor(
        [&] { return harness->http.answersTo("/private/v1/cashiers/list") == answered + 2; }));
    // Even after the late failure arrives, the panel stays in Content, so the answer of an older
    // request is ignored.
    EXPECT_EQ(screen->panel()->state(), LoadPanel::State::Content);
    // One row, the demo register, from the successful newer load.
    EXPECT_EQ(screen->list()->model()->rowCount(), 1);
}

} // namespace
