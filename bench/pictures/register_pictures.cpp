// Pictures of every register screen and dialog with the sandbox's data, at 1024x768 and
// 1920x1080, for a person to look at when the screens change (main.cpp says how to run them).
#include "app/application/kavrin_pdv.h"
#include "app/components/bar_chart.h"
#include "app/components/load_panel.h"
#include "app/components/money_field.h"
#include "app/views/register/cancel_sale_dialog.h"
#include "app/views/register/cash_movement_dialog.h"
#include "app/views/register/close_register_dialog.h"
#include "app/views/register/expense_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/register/opening_amount_dialog.h"
#include "app/views/register/register_details_dialog.h"
#include "app/views/register/register_entries_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "app/views/register/register_sales_dialog.h"
#include "app/views/register/registers_screen.h"
#include "app/views/register/reopen_register_dialog.h"
#include "app/views/register/report_preview_dialog.h"
#include "app/views/reports/sale_details_dialog.h"
#include "app/views/reports/sales_by_professional_screen.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/shell/home_page.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "register_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace pdv::app;
using namespace pdv::app::test_support;
using namespace pdv::app::test_support::demo;

namespace {

// Adds picture helpers to the CashTest fixture, whose harness, navigator, api and demo helpers the
// test below uses.
class CashShots : public CashTest {
protected:
    // Names the file folder/WIDTHxHEIGHT-name.png, such as 1024x768-open-cash.png, falling back to
    // the temporary directory when the variable is unset; a failed save is reported with its path
    // but does not stop the test.
    void shoot(const QString& name) {
        settle();
        QTest::qWait(150);
        const QString folder = qEnvironmentVariable("KAVRIN_SCREENSHOTS", QDir::tempPath());
        QDir().mkpath(folder);
        const QSize size = harness->window().size();
        const QString file = QStringLiteral("%1/%2x%3-%4.png")
                                 .arg(folder)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(name);
        EXPECT_TRUE(harness->window().grab().save(file)) << file.toStdString();
    }
    // Pushes the dialog onto the navigator and hands back the same pointer with its own type, so
    // the caller can fill its fields.
    template <class T> T* show(T* dialog) {
        navigator().push(dialog);
        return dialog;
    }
    // Pops everything above the first page and lets the pops finish before the next dialog is
    // pushed.
    void closeAll() {
        navigator().popToFirst();
        settle();
    }
};

TEST_F(CashShots, EveryScreenAtBothSizes) {
    // The program's look (style, palette, fonts, style sheet), as main() sets it.
    configureApplication(*qApp);
    // A day with sales of every kind, entries, an issued NFC-e and a few past registers.
    for (int i = 0; i < 3; ++i) {
        // Three past registers, opened with 100, 110 and 120 and closed again at once, so the
        // registers screen has a history to list.
        openRegister(100 + i * 10);
        EXPECT_TRUE(value<bool>([&](auto done) { api().closeRegister(0, 100 + i, done); }));
    }
    // The register left open; its id feeds the sales, the entries and every dialog below that
    // takes an id, and id - 1 names the register before it.
    const auto id = openRegister(150);
    postSale(id, {"Corte Masculino", "Barba"},
             {{.company_payment_method_id = kCash, .amount = 100}});
    // The shampoo sale's id is kept to issue its NFC-e and to find its row in the register's sales
    // later.
    const auto shampoo =
        postSale(id, {"Shampoo Hidratante 300ml", "Combo Corte + Barba"},
                 {{.company_payment_method_id = kCredit, .amount = 109.9, .parcels = "3"}}, 101);
    EXPECT_TRUE(value<pdv::core::Json>([&](auto done) { api().issueNfce(shampoo, done); }));
    postSale(id, {"Coloração"}, {{.company_payment_method_id = kPix, .amount = 150}}, 102);
    recordEntry(kSangria, "Depósito no cofre", 200);
    recordEntry(kComplemento, "Reforço de troco", 50);
    recordEntry(kFirstExpense, "Café e açúcar para a recepção", 32.5);

    // Each pass takes every picture at one size, after the window is resized and settled.
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        harness->window().resize(size);
        settle();

        auto* open = show(new OpenRegisterDialog(context()));
        // Amounts are typed as Brazilian text, with a comma before the cents.
        open->amountField()->setText("150,00");
        shoot("open-cash");
        closeAll();

        auto* position = show(new RegisterPositionDialog(context()));
        // Waits until the load panel shows content rather than loading, so the picture holds the
        // figures.
        waitFor([&] { return position->panel()->state() == LoadPanel::State::Content; });
        shoot("position");
        QTest::mouseClick(position->printButton(), Qt::LeftButton);
        waitForDialog<ReportPreviewDialog>();
        shoot("position-report-preview");
        // The pop closes only the report preview, so the start-amount dialog is pictured over the
        // position dialog.
        navigator().pop();
        settle();
        auto* edit = show(new OpeningAmountDialog(context(), 150, id));
        (void)edit;
        shoot("edit-start-amount");
        closeAll();

        // A new position dialog, since closeAll removed the first one.
        auto* counted = show(new RegisterPositionDialog(context()));
        waitFor([&] { return counted->panel()->state() == LoadPanel::State::Content; });
        // The close dialog is opened by the button and found as the top dialog, not built here.
        QTest::mouseClick(counted->closeCashierButton(), Qt::LeftButton);
        auto* close = harness->topDialog<CloseRegisterDialog>();
        ASSERT_NE(close, nullptr);
        waitFor([&] { return close->confirmButton()->isEnabled(); });
        close->notesField()->setPlainText("Conferido com o gerente.");
        close->depositField()->setText("200,00");
        shoot("close-cash");
        // A deposit with two commas is typed and confirm clicked, for the picture of the form with
        // its invalid deposit.
        close->depositField()->setText("12,3,4");
        QTest::mouseClick(close->confirmButton(), Qt::LeftButton);
        shoot("close-cash-invalid-deposit");
        closeAll();

        auto* entries = show(new RegisterEntriesDialog(context(), id));
        waitFor([&] { return entries->panel()->state() == LoadPanel::State::Content; });
        shoot("entries");
        auto* cost = show(new ExpenseDialog(context()));
        // The category is chosen only after the categories have loaded, or index 0 could point at
        // an empty list.
        waitFor([&] { return cost->categoriesLoaded(); });
        cost->amountField()->setText("45,90");
        cost->categoryField()->setCurrentIndex(0);
        cost->notesField()->setPlainText("Conta de luz de março");
        shoot("expense");
        // Only the expense dialog closes, so the withdrawal dialog is pictured over the entries
        // list.
        cost->reject();
        settle();
        auto* sangria =
            show(new CashMovementDialog(context(), kSangria, QStringLiteral("Sangria")));
        sangria->amountField()->setText("20,00");
        shoot("withdrawal");
        closeAll();

        auto* sales = show(new RegisterSalesDialog(context(), id));
        waitFor([&] { return sales->panel()->state() == LoadPanel::State::Content; });
        shoot("register-sales");
        // The cancel dialog takes only a label, no context, and is popped right after its picture.
        show(new CancelSaleDialog(QStringLiteral("Venda #12 · Mariana · R$ 45,00")));
        shoot("cancel-sale");
        navigator().pop();
        settle();
        // Finds the row holding the shampoo sale; when none has it, issued stays 0 and the first
        // row's details are pictured.
        int issued = 0;
        for (int r = 0; r < sales->model()->rowCount(); ++r)
            if (sales->model()->recordAt(r)->id == shampoo)
                issued = r;
        sales->trigger(issued, RegisterSalesDialog::DetailsAction);
        shoot("sale-details");
        closeAll();

        auto* shell = harness->homePage();
        // The session's cashier id is -1 while the registers screens are pictured and is written
        // back to id afterwards, so the report screens that follow run with the open register
        // again.
        context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(-1));
        shell->openScreenAt(5);
        // qobject_cast yields null when screen 5 is not a RegistersScreen, which the assertion
        // then catches.
        auto* screen = qobject_cast<RegistersScreen*>(shell->currentScreen());
        ASSERT_NE(screen, nullptr);
        waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; });
        shoot("registers");
        show(new ReopenRegisterDialog(context()));
        shoot("reopen");
        closeAll();
        auto* details = show(new RegisterDetailsDialog(context(), id - 1));
        // Waits until the details dialog shows its body before the picture and the print.
        waitFor([&] { return details->showsBody(); });
        shoot("register-details");
        QTest::mouseClick(details->printButton(), Qt::LeftButton);
        waitForDialog<ReportPreviewDialog>();
        shoot("report-preview");
        closeAll();
        context().session.write(pdv::core::session_keys::cashierID, pdv::core::Json(id));

        // The report screens with their pictures: the demo's past day in hours, and the sales
        // per professional over the last two days.
        shell->openScreenAt(1);
        // The sales list of yesterday, the demo's past day, as the comment above says.
        auto* salesList = qobject_cast<reports::SalesListScreen*>(shell->currentScreen());
        ASSERT_NE(salesList, nullptr);
        salesList->setDate(QDate::currentDate().addDays(-1));
        // Waits for both the content and at least one bar, since the chart may fill after the
        // panel.
        waitFor([&] {
            return salesList->panel()->state() == LoadPanel::State::Content &&
                   !salesList->hoursChart()->bars().empty();
        });
        // Gives the chart focus and sends it one Right key press before the picture.
        salesList->hoursChart()->setFocus();
        QTest::keyClick(salesList->hoursChart(), Qt::Key_Right);
        shoot("sales-list-hours");
        shell->openScreenAt(8);
        auto* perProfessional =
            qobject_cast<reports::SalesByProfessionalScreen*>(shell->currentScreen());
        ASSERT_NE(perProfessional, nullptr);
        // From yesterday to today, the two days the picture covers.
        perProfessional->showDays(QDate::currentDate().addDays(-1), QDate::currentDate());
        waitFor([&] {
            return perProfessional->panel()->state() == LoadPanel::State::Content &&
                   !perProfessional->chart()->bars().empty();
        });
        shoot("sales-per-professional");
        // Back to the first screen, so each pass ends where the next one begins.
        shell->openScreenAt(0);
    }
}

} // namespace
