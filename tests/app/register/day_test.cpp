// A whole day at the register through its screens: open, sell, take out, put in, spend, check the
// position to the cent, close with a deposit and the printed report, then the owner reviews the
// closed register and reopens it from the registers list.
#include "app/components/amount_line_edit.h"
#include "app/components/load_panel.h"
#include "app/components/money_field.h"
#include "app/navigation/success_card.h"
#include "app/views/register/cash_movement_dialog.h"
#include "app/views/register/close_register_dialog.h"
#include "app/views/register/expense_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/register/register_details_dialog.h"
#include "app/views/register/register_entries_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "app/views/register/registers_list_view.h"
#include "app/views/register/registers_screen.h"
#include "app/views/register/reopen_register_dialog.h"
#include "app/views/register/report_preview_dialog.h"
#include "app/views/shell/home_page.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "register_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace pdv::app;
using namespace pdv::app::test_support;
using namespace pdv::app::test_support::demo;

namespace {

// Adds helpers to the register fixture that open the position screen and record a cash movement
// through the dialogs, waiting on each screen as a user would.
class CashDay : public CashTest {
protected:
    // True when the home page exists, shows the tab at the given index, and has no dialog stacked
    // above it.
    bool shellAt(int position) {
        return harness->homePage() && harness->homePage()->selectedIndex() == position &&
               navigator().dialogCount() == 0;
    }
    // Returns once the load panel shows content, so rows and key presses act on loaded data.
    RegisterPositionDialog* position() {
        auto* dialog = static_cast<RegisterPositionDialog*>(
            navigator().push(new RegisterPositionDialog(context())));
        waitFor([&] { return dialog->panel()->state() == LoadPanel::State::Content; });
        return dialog;
    }
    // From the position: the entries list, then the withdrawal (F3) or top-up (F4) dialog.
    void movement(Qt::Key key, const QString& digits) {
        QTest::keyClick(position(), Qt::Key_F3);
        auto* page = harness->topDialog<RegisterEntriesDialog>();
        ASSERT_NE(page, nullptr);
        QTest::keyClick(page, key);
        auto* dialog = harness->topDialog<CashMovementDialog>();
        ASSERT_NE(dialog, nullptr);
        // Typing starts only after the amount field has focus, or the keys would land in another
        // widget.
        ASSERT_TRUE(waitFor([&] { return dialog->amountField()->edit()->hasFocus(); }));
        // Amounts are typed as cents: "2000" enters 20,00.
        QTest::keyClicks(dialog->amountField()->edit(), digits);
        QTest::keyClick(dialog->amountField()->edit(), Qt::Key_Return);
        // The success card confirms the entry was recorded before any dialog is closed.
        ASSERT_NE(waitForDialog<SuccessCard>(), nullptr);
        // The list stays for the next entry; the operator closes it and the position.
        ASSERT_TRUE(
            waitFor([&] { return harness->topDialog<RegisterEntriesDialog>() == page; }, 4000));
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::keyClick(harness->topDialog<RegisterPositionDialog>(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return navigator().dialogCount() == 0; }, 4000));
    }
};

TEST_F(CashDay, AnOperatorClosesTheDayAndTheOwnerReopensIt) {
    // Open with 150,00.
    auto* open =
        static_cast<OpenRegisterDialog*>(navigator().push(new OpenRegisterDialog(context())));
    ASSERT_TRUE(waitFor([&] { return open->amountField()->edit()->hasFocus(); }));
    // Typed as cents, giving 150,00.
    QTest::keyClicks(open->amountField()->edit(), "15000");
    QTest::keyClick(open->amountField()->edit(), Qt::Key_Return);
    // Opening returns to the shell's first tab with no dialog left.
    ASSERT_TRUE(waitFor([&] { return shellAt(0); }, 6000));
    // The open register's id must be positive; it is written to the session under cashierID before
    // the sales and screens below run.
    const auto id = openCashierId();
    ASSERT_GT(id, 0);
    context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(id));

    // Three sales: 45,00 in cash (50,00 given), 39,90 on the card in 3, 35,00 by PIX.
    postSale(id, {"Corte Masculino"}, {{.company_payment_method_id = kCash, .amount = 50}});
    // The credit sale is split into three parcels but counts once, at 39,90.
    postSale(id, {"Shampoo Hidratante 300ml"},
             {{.company_payment_method_id = kCredit, .amount = 39.9, .parcels = "3"}});
    postSale(id, {"Barba"}, {{.company_payment_method_id = kPix, .amount = 35}});

    // A withdrawal of 20,00 and a top-up of 10,00, each from the position.
    movement(Qt::Key_F3, "2000");
    movement(Qt::Key_F4, "1000");

    // An expense of 12,35.
    QTest::keyClick(position(), Qt::Key_F3);
    auto* page = harness->topDialog<RegisterEntriesDialog>();
    ASSERT_NE(page, nullptr);
    // Five rows before the expense and six after it, so the expense shows up as exactly one new
    // row.
    ASSERT_TRUE(waitFor([&] { return page->model()->rowCount() == 5; }));
    QTest::keyClick(page, Qt::Key_F2);
    auto* cost = harness->topDialog<ExpenseDialog>();
    ASSERT_NE(cost, nullptr);
    ASSERT_TRUE(waitFor([&] { return cost->categoriesLoaded(); }));
    QTest::keyClicks(cost->amountField()->edit(), "1235");
    // Chooses the category by its visible text; findText gives -1 when the text is missing, which
    // leaves no category selected.
    cost->categoryField()->setCurrentIndex(cost->categoryField()->findText("Aluguel"));
    cost->notesField()->setPlainText("Café da equipe");
    QTest::mouseClick(cost->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->model()->rowCount() == 6; }));
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<RegisterEntriesDialog>() == page; }, 4000));
    QTest::keyClick(page, Qt::Key_Escape);
    // The position beneath loaded again once the expense was recorded: it shows it already.
    auto* beneath = harness->topDialog<RegisterPositionDialog>();
    ASSERT_NE(beneath, nullptr);
    EXPECT_TRUE(waitFor([&] {
        return beneath->rowTexts().contains(
            QPair<QString, QString>{"Despesas:", "R$" + nbsp + "12,35"});
    }));
    QTest::keyClick(beneath, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return navigator().dialogCount() == 0; }, 4000));

    // The position, per method, to the cent.
    auto* shown = position();
    // Sales 119,90 = 45,00 + 39,90 + 35,00; the cash sale counts 45,00, not the 50,00 handed over.
    // Closing 247,55 = 150,00 + 119,90 + 10,00 − 20,00 − 12,35. Expected cash 172,65 = 150,00 +
    // 45,00 + 10,00 − 20,00 − 12,35, leaving out card and PIX.
    EXPECT_EQ(shown->rowTexts(), (QList<QPair<QString, QString>>{
                                     {"Valor de abertura:", "R$" + nbsp + "150,00"},
                                     {"Dinheiro", "R$" + nbsp + "45,00"},
                                     {"Cartão de Crédito", "R$" + nbsp + "39,90"},
                                     {"PIX", "R$" + nbsp + "35,00"},
                                     {"Despesas:", "R$" + nbsp + "12,35"},
                                     {"Sangrias:", "R$" + nbsp + "20,00"},
                                     {"Complementos:", "R$" + nbsp + "10,00"},
                                     {"Total de Vendas:", "R$" + nbsp + "119,90"},
                                     {"Valor de Fechamento:", "R$" + nbsp + "247,55"},
                                     {"Dinheiro esperado no caixa:", "R$" + nbsp + "172,65"},
                                 }));

    // Close with a deposit of 100,00: the sales list, then the report.
    QTest::keyClick(shown, Qt::Key_F10);
    auto* close = harness->topDialog<CloseRegisterDialog>();
    ASSERT_NE(close, nullptr);
    // Waits for the confirm button to be enabled before reading the expected cash label.
    ASSERT_TRUE(waitFor([&] { return close->confirmButton()->isEnabled(); }));
    EXPECT_EQ(close->expectedCashLabel()->text(),
              "Dinheiro esperado no caixa: R$" + nbsp + "172,65");
    close->notesField()->setPlainText(QString::fromUtf8("Faltaram R$ 2,00 no troco."));
    // 10000 in cents is the 100,00 deposit.
    QTest::keyClicks(close->depositField()->edit(), "10000");
    QTest::mouseClick(close->confirmButton(), Qt::LeftButton);
    auto* report = waitForDialog<ReportPreviewDialog>(6000);
    ASSERT_NE(report, nullptr);
    // While the report is shown, the shell has already moved to its second tab.
    EXPECT_EQ(harness->homePage()->selectedIndex(), 1);
    const QString printed = report->previewText();
    // Each line is a regular expression: \\$ matches a literal dollar sign, \\s+ any whitespace
    // between the notes heading and the text, and \\. a literal dot.
    for (const char* line :
         {"Dinheiro +R\\$ 45,00", "Cartão de Crédito +R\\$ 39,90", "PIX +R\\$ 35,00",
          "TOTAL DE VENDAS +R\\$ 119,90", "SANGRIAS +R\\$ 20,00", "COMPLEMENTOS +R\\$ 10,00",
          "DESPESAS +R\\$ 12,35", "VALOR DE FECHAMENTO +R\\$ 247,55",
          "VALOR DE DEPÓSITO +R\\$ 100,00", "DINHEIRO ESPERADO +R\\$ 172,65",
          "ANOTAÇÕES:\\s+Faltaram R\\$ 2,00 no troco\\."})
        EXPECT_TRUE(printed.contains(QRegularExpression(QString::fromUtf8(line)))) << line;
    QTest::mouseClick(report->closeButton(), Qt::LeftButton);
    // Once the report is closed there is no open register, shown by -1.
    EXPECT_EQ(openCashierId(), -1);

    // The owner reviews the closed register...
    auto* shell = harness->homePage();
    // Index 5 must hold the registers screen; qobject_cast returns null otherwise, which the
    // assertion catches.
    shell->openScreenAt(5);
    auto* screen = qobject_cast<RegistersScreen*>(shell->currentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    EXPECT_EQ(screen->list()->model()->recordAt(0)->id, id);
    // The closed register is first in the list, and column 5 holds its closing value.
    EXPECT_EQ(screen->list()->model()->index(0, 5).data().toString(), "R$" + nbsp + "247,55");
    screen->list()->view()->setCurrentIndex(screen->list()->view()->model()->index(0, 0));
    QTest::keyClick(screen->list()->view(), Qt::Key_Return);
    auto* details = harness->topDialog<RegisterDetailsDialog>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(waitFor([&] { return details->showsBody(); }));
    const auto pairs = details->shownPairs();
    // The details put a space before the non-breaking space, unlike the position rows.
    EXPECT_TRUE(pairs.contains({"Valor de Depósito:", "R$ " + nbsp + "100,00"}));
    EXPECT_TRUE(pairs.contains({"Valor de Fechamento:", "R$ " + nbsp + "247,55"}));
    EXPECT_TRUE(pairs.contains({"TOTAL DE VENDAS", "R$ " + nbsp + "119,90"}));
    QTest::keyClick(details, Qt::Key_Escape);

    // ... and reopens it.
    ASSERT_TRUE(screen->list()->offersReopen());
    QTest::keyClick(screen->list()->view(), Qt::Key_F4);
    auto* reopen = harness->topDialog<ReopenRegisterDialog>();
    ASSERT_NE(reopen, nullptr);
    QTest::mouseClick(reopen->confirmButton(), Qt::LeftButton);
    // Reopening builds a new home page, so the wait is for a page other than the saved one, on tab
    // 0 with no dialog.
    ASSERT_TRUE(waitFor([&] { return harness->homePage() != shell && shellAt(0); }));
    EXPECT_EQ(openCashierId(), id);
}

} // namespace
