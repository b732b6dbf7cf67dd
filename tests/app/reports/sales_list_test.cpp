// The sales list ("VENDAS") against the sandbox: the day's sales over more than one page, the
// seller and day filters with latest-wins, the row looks and actions, the cancel dialog, the
// left-out notice, failures, "Nova", and the CSV export read back.
#include "app/components/date_picker_dialog.h"
#include "app/components/day_field.h"
#include "app/components/load_panel.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/views/payment/completion/email_dialog.h"
#include "app/views/register/cancel_sale_dialog.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/reports/sales_list_view.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "build_paths.h"
#include "report_data.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::Json;
using pdv::core::MenuEntry;
using SalesModel = reports::SalesTableModel;
using Tester = QAbstractItemModelTester;

namespace {

// Gives nullptr when the shell's current screen after the click is not a SalesListScreen; each
// test checks that with ASSERT_NE before touching the screen.
reports::SalesListScreen* openSales(HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Sales), Qt::LeftButton);
    return qobject_cast<reports::SalesListScreen*>(home->currentScreen());
}

// True only in the Content state, so a wait on it also stays false while the panel is loading or
// shows a failure.
bool loaded(reports::SalesListScreen* screen) {
    return screen->panel()->state() == LoadPanel::State::Content;
}

// Changing the day through the picker makes the screen load again; callers then wait for the new
// row count. The ASSERT_NE returns only from this helper, not from the calling test, which carries
// on with a recorded failure.
void pickDay(AppHarness& harness, reports::SalesListScreen* screen, QDate day) {
    QTest::mouseClick(screen->dateField()->button(), Qt::LeftButton);
    auto* picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(day);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
// helper emits it by hand to run the screen's handler. findText gives -1 for a name not in the
// list, which stops the helper at the ASSERT_GE.
void chooseSeller(reports::SalesListScreen* screen, const QString& name) {
    const int index = screen->sellerField()->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    screen->sellerField()->setCurrentIndex(index);
    emit screen->sellerField()->activated(index);
}

} // namespace

// Checks paging, newest-first order, cell formats, colours and per-row buttons, then the seller
// filter, the previous day's sales, the picker's limit and the magnifier's request.
TEST(SalesList, TheDaysSalesPageBySellerAndDayWithTheirLooksAndActions) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto cashier = openRegister(harness);
    // Eleven sales by seller 3 plus two by seller 4 give 13 sales today; at ten rows a page that
    // reads "1–10 de 13" and then "11–13 de 13".
    for (int i = 0; i < 11; ++i)
        postSale(harness, cashier, 3, {line(1022, "Service", 45)});
    postSale(harness, cashier, 4, {line(1023, "Service", 35)});
    // Posted last, so its id is expected in the first row once the list orders newest first.
    const auto last = postSale(harness, cashier, 4, {line(1001, "Product", 39.9)});

    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    auto* table = screen->listView()->table();
    // With Fatal reporting, any breach of the item-model rules by the source model or by its page
    // proxy stops the test at once, for the rest of its run.
    Tester tester(model, Tester::FailureReportingMode::Fatal);
    Tester pageTester(table->pages(), Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));
    EXPECT_EQ(screen->dateField()->button()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(screen->sellerField()->currentText(), "Todos os Vendedores");

    // The model holds all 13 rows; only the table's page proxy cuts them to ten.
    ASSERT_EQ(model->rowCount(), 13);
    EXPECT_EQ(table->rangeText(), QString::fromUtf8("1–10 de 13"));
    EXPECT_EQ(cell(model, 0, SalesModel::Id), QString::number(last)); // newest first
    // Seller 4 shows as "Bruno Lima"; choosing that name later sends salesman_id=4.
    EXPECT_EQ(cell(model, 0, SalesModel::Salesman), "Bruno Lima");
    EXPECT_EQ(cell(model, 0, SalesModel::Customer), QString::fromUtf8("VENDA BALCÃO"));
    // The currency text puts a no-break space (U+00A0) between "R$" and the figure, so 39.9 shows
    // as "R$ 39,90" with a comma.
    EXPECT_EQ(cell(model, 0, SalesModel::Total), QString::fromUtf8("R$\u00a039,90"));
    EXPECT_EQ(cell(model, 0, SalesModel::Discount), QString::fromUtf8("R$\u00a00,00"));
    EXPECT_EQ(model->data(model->index(0, SalesModel::Total), Qt::TextAlignmentRole)
                  .value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // A sale that is not cancelled carries the green status colour; the cancelled one checked
    // later is red.
    EXPECT_EQ(model->data(model->index(0, SalesModel::Status), SalesModel::statusColourRole)
                  .value<QColor>(),
              QColor(0x2E, 0x7D, 0x32));
    // A sale of the register open here: details and cancel; no fiscal document: no mail.
    ASSERT_NE(screen->listView()->detailsButton(0), nullptr);
    EXPECT_NE(screen->listView()->cancelButton(0), nullptr);
    EXPECT_EQ(screen->listView()->emailButton(0), nullptr);
    // PageDown shows the second page, whose rows are numbered from 0 again: rows 0–2 hold the last
    // three sales and row 3 has no buttons at all.
    QTest::keyClick(table->view(), Qt::Key_PageDown);
    EXPECT_EQ(table->rangeText(), QString::fromUtf8("11–13 de 13"));
    EXPECT_NE(screen->listView()->detailsButton(2), nullptr);
    EXPECT_EQ(screen->listView()->detailsButton(3), nullptr);

    // One seller: only the seller's sales, asked by id.
    chooseSeller(screen, "Bruno Lima");
    // Only sales 1023 and 1001 were posted by seller 4, hence two rows.
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 2; }));
    EXPECT_EQ(table->rangeText(), QString::fromUtf8("1–2 de 2"));
    // The "&" after the 4 makes sure the id is a whole parameter and not the start of a longer
    // number such as 40.
    EXPECT_NE(harness.http.matching("/private/v1/sales/list").back().url.find("salesman_id=4&"),
              std::string::npos);
    chooseSeller(screen, "Todos os Vendedores");
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 13; }));
    // All sellers sends salesman_id with an empty value rather than leaving the parameter out.
    EXPECT_NE(
        harness.http.matching("/private/v1/sales/list").back().url.find("salesman_id=&source=PDV"),
        std::string::npos);

    // Yesterday: the demo register's sales, closed here: no cancel; the cancelled one is red; the
    // issued ones can be e-mailed.
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    // Yesterday's seven rows come from the sandbox's own data; none of them belongs to the
    // register opened in this test.
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 7; }));
    int cancelled = 0, mailable = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        EXPECT_EQ(screen->listView()->cancelButton(row), nullptr) << row;
        // A row counts as cancelled only when both its status text and its red colour say so.
        if (cell(model, row, SalesModel::Status) == "CANCELADA" &&
            model->data(model->index(row, SalesModel::Status), SalesModel::statusColourRole)
                    .value<QColor>() == QColor(0xD3, 0x2F, 0x2F)) {
            ++cancelled;
            // Muted, its figures struck through: it counts in no total.
            EXPECT_TRUE(model->data(model->index(row, SalesModel::Total), Qt::FontRole)
                            .value<QFont>()
                            .strikeOut());
            EXPECT_TRUE(
                model->data(model->index(row, SalesModel::Customer), Qt::ForegroundRole).isValid());
        } else {
            EXPECT_FALSE(model->data(model->index(row, SalesModel::Total), Qt::FontRole)
                             .value<QFont>()
                             .strikeOut());
        }
        // The comparison gives a bool, which adds 1 or 0.
        mailable += screen->listView()->emailButton(row) != nullptr;
    }
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(mailable, 2);

    // The picker never offers tomorrow.
    QTest::mouseClick(screen->dateField()->button(), Qt::LeftButton);
    ASSERT_NE(harness.topDialog<DatePickerDialog>(), nullptr);
    EXPECT_EQ(harness.topDialog<DatePickerDialog>()->calendar()->maximumDate(),
              QDate::currentDate());
    // Popping closes the picker without choosing, so the list keeps yesterday's rows for the
    // magnifier below.
    harness.navigator().pop();

    // The magnifier asks for the sale.
    QTest::mouseClick(screen->listView()->detailsButton(0), Qt::LeftButton);
    // The details request path is built from the id shown in the first row.
    const std::string path = "/private/v1/sales/" + cell(model, 0, SalesModel::Id).toStdString();
    EXPECT_TRUE(waitFor([&] { return !harness.http.matching(path).empty(); }));
}

// Checks that a slow, earlier answer cannot overwrite a later filter, that a failed load blocks
// export until a retry succeeds, and that a partial answer shows the left-out notice.
TEST(SalesList, OnlyTheLatestFiltersFillTheListAndFailuresAreShown) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && screen->sellerField()->count() > 1; }));

    // The day (all sellers) answers slowly; the seller chosen after it answers first and stays.
    ASSERT_TRUE(harness.sandbox.setFault(
        {{"path", "/private/v1/sales/list"}, {"delay_ms", 1200}, {"times", 1}}));
    // Only this request is delayed 1200 ms ("times" 1); the seller chosen right after is answered
    // first.
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    chooseSeller(screen, "Ana Souza");
    // The 8000 ms limit covers the 1200 ms delay, so the slow whole-day answer has arrived before
    // the checks run.
    ASSERT_TRUE(waitFor([&] { return harness.qtHttp.inFlight() == 0; }, 8000));
    // Lets the late answer be handled, so the checks below see whatever it did to the list.
    settle();
    EXPECT_TRUE(loaded(screen));
    // Fewer than yesterday's seven rows means the late whole-day answer did not replace the
    // seller's list.
    EXPECT_LT(model->rowCount(), 7); // not the whole day
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(cell(model, row, SalesModel::Salesman), "Ana Souza") << row;

    // A failure shows "Tentar novamente" and leaves nothing to export.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/sales/list", 500));
    chooseSeller(screen, "Todos os Vendedores");
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_FALSE(screen->exportButton()->isEnabled());
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    // The retry keeps the current filters, yesterday and all sellers, hence seven rows again.
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 7; }));
    EXPECT_TRUE(screen->exportButton()->isEnabled());

    // More sales than the backend sent: the list says how many are left out.
    Json answer = Json::parse(R"({"content": {"sales": [], "total": 150}})");
    std::ifstream fixture(KAVRIN_FIXTURES_DIR + "/api/sales_list.json");
    std::stringstream text;
    text << fixture.rdbuf();
    answer["content"]["sales"] = Json::parse(text.str())["content"]["sales"];
    const auto sent = answer["content"]["sales"].size();
    // A status of 200 with a body serves this made-up answer once in place of the sandbox's own.
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/sales/list", 200,
                                         QByteArray::fromStdString(answer.dump())));
    // F5 reaches the table only while its view has the focus.
    screen->listView()->table()->view()->setFocus();
    QTest::keyClick(screen->listView()->table()->view(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && !screen->leftOutNotice()->isHidden(); }));
    // If the fixture held 20 sales, the notice would read 20 shown and 130 left out.
    EXPECT_EQ(screen->leftOutNotice()->text(),
              QString::fromUtf8("Mostrando as primeiras %1 vendas; %2 não aparecem nesta lista.")
                  .arg(sent)
                  .arg(150 - sent));
}

// Checks that the cancel dialog refuses an empty reason, stays open with the typed reason when the
// backend refuses, and closes once the backend accepts.
TEST(SalesList, CancellingAsksForAReasonAndTheListShowsTheOutcome) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto cashier = openRegister(harness);
    const auto sale = postSale(harness, cashier, 3, {line(1022, "Service", 45)});
    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 1; }));
    ASSERT_EQ(cell(model, 0, SalesModel::Id), QString::number(sale));

    screen->listView()->table()->view()->setFocus();
    // Selecting a cell of the first row through the page proxy gives the Delete key a sale to act
    // on.
    screen->listView()->table()->view()->setCurrentIndex(
        screen->listView()->table()->pages()->index(0, 1));
    QTest::keyClick(screen->listView()->table()->view(), Qt::Key_Delete);
    auto* dialog = harness.topDialog<CancelSaleDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->subject().startsWith(QStringLiteral("Venda #%1 · ").arg(sale)))
        << dialog->subject().toStdString();                 // the sale it cancels
    // An empty reason is refused in the dialog itself: an error shows, the dialog stays on top and
    // no request goes out.
    QTest::keyClick(dialog->reasonField(), Qt::Key_Return); // empty: refused
    EXPECT_EQ(dialog->error(), "Insira um motivo de cancelamento.");
    EXPECT_EQ(harness.topDialog<CancelSaleDialog>(), dialog);
    settle();
    EXPECT_TRUE(harness.http.matching("/private/v1/pos/").empty());

    // Refused: the dialog, locked while the backend answered, stays with the reason typed.
    harness.sandbox.failNext("DELETE", "/private/v1/pos/" + QString::number(sale), 500);
    QTest::keyClicks(dialog->reasonField(), "Cliente desistiu");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // Checked straight after the click, before the failure answer can arrive.
    EXPECT_FALSE(dialog->confirmButton()->isEnabled()) << "locked until the backend answers";
    EXPECT_EQ(harness.topDialog<CancelSaleDialog>(), dialog);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(harness.topDialog<MessageDialog>()->text(), "Não foi possível cancelar a venda!");
    QTest::mouseClick(harness.topDialog<MessageDialog>()->button(), Qt::LeftButton);
    // Once the message is dismissed the same cancel dialog is on top again, unlocked and still
    // holding the reason.
    ASSERT_EQ(harness.topDialog<CancelSaleDialog>(), dialog);
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->reasonField()->toPlainText(), "Cliente desistiu");

    // Accepted: every dialog closes and the outcome shows over the list.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<SuccessCard>() != nullptr; }));
    // A count of one means only the success card is left open.
    EXPECT_EQ(harness.navigator().dialogCount(), 1) << "the cancel dialog is gone";
    EXPECT_EQ(harness.topDialog<SuccessCard>()->text(), "Venda cancelada com sucesso!");
    const auto sent = harness.http.matching("/private/v1/pos/" + std::to_string(sale));
    // Two requests to the sale's path: the refused one and the accepted one; the second carries
    // the reason with its space encoded as %20.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].url.find("reason_for_cancel=Cliente%20desistiu"), std::string::npos);
    // The list loads again once the backend answered: the sale is red and cannot be cancelled.
    ASSERT_TRUE(waitFor([&] {
        return loaded(screen) && model->rowCount() == 1 &&
               model->data(model->index(0, SalesModel::Status), SalesModel::statusColourRole)
                       .value<QColor>() == QColor(0xD3, 0x2F, 0x2F);
    }));
    // A cancelled sale no longer offers a cancel button.
    EXPECT_EQ(screen->listView()->cancelButton(0), nullptr);
}

TEST(SalesList, TheMailIconOpensTheEmailDialogForAnIssuedSale) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 7; }));
    int issued = -1;
    // The loop stops at the first row with a mail button.
    for (int row = 0; row < model->rowCount() && issued < 0; ++row)
        if (screen->listView()->emailButton(row))
            issued = row;
    ASSERT_GE(issued, 0);
    QTest::mouseClick(screen->listView()->emailButton(issued), Qt::LeftButton);
    EXPECT_NE(harness.topDialog<EmailDialog>(), nullptr);
}

TEST(SalesList, NovaOpensASaleScreenOverTheList) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->newButton(), Qt::LeftButton);
    settle();
    // Two pages: "Nova" pushes a new shell page over the one holding the list.
    EXPECT_EQ(harness.navigator().pageCount(), 2);
    ASSERT_NE(harness.homePage(), nullptr);
    EXPECT_NE(harness.homePage(), home);
    // The new page opens at index 0.
    EXPECT_EQ(harness.homePage()->selectedIndex(), 0);
}

TEST(SalesList, ExportsTheRowsOfTheFiltersAndReadsBackTheSame) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openSales(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() == 7; }));

    QTemporaryDir folder;
    // A name with spaces checks that the export writes to the chosen path as it stands.
    const QString path = folder.filePath("vendas de ontem.csv");
    QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
    QFileDialog* save = saveDialog();
    ASSERT_NE(save, nullptr);
    // The proposed name carries the chosen day as yyyy-MM-dd, not today's date.
    EXPECT_TRUE(save->selectedFiles().value(0).endsWith(
        QStringLiteral("vendas-%1.csv")
            .arg(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"))));
    save->selectFile(path);
    // accept is called through QDialog, where it is public; virtual dispatch still runs the file
    // dialog's own accept.
    static_cast<QDialog*>(save)->accept();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }));

    const CsvFile csv = readCsv(path);
    EXPECT_TRUE(csv.byteOrderMark);
    EXPECT_TRUE(csv.crlf);
    // A header line plus yesterday's seven rows.
    ASSERT_EQ(csv.lines.size(), 8u);
    // Nine columns; the discount, card brand and NSU cells are not compared with the model below.
    EXPECT_EQ(csv.lines[0],
              (std::vector<std::string>{"#", "Data/Hora", "Cliente", "Operador(a)", "Situação",
                                        "Desconto", "Total", "Bandeira", "NSU"}));
    for (int row = 0; row < 7; ++row) {
        const auto& cells = csv.lines[std::size_t(row) + 1];
        ASSERT_EQ(cells.size(), 9u) << row;
        EXPECT_EQ(cells[0], cell(model, row, SalesModel::Id).toStdString());
        EXPECT_EQ(cells[1], cell(model, row, SalesModel::DateTime).toStdString());
        EXPECT_EQ(cells[2], cell(model, row, SalesModel::Customer).toStdString());
        EXPECT_EQ(cells[3], cell(model, row, SalesModel::Salesman).toStdString());
        // The status cell matches the status column's tooltip text rather than its display text.
        EXPECT_EQ(cells[4], model->data(model->index(row, SalesModel::Status), Qt::ToolTipRole)
                                .toString()
                                .toStdString());
        // The figure of the screen without "R$", thousands separators or a no-break space.
        QString total = cell(model, row, SalesModel::Total);
        // For example "R$ 1.234,50" becomes "1234,50": the prefix and the thousands dot go, the
        // decimal comma stays.
        total.remove(QString::fromUtf8("R$\u00a0")).remove('.');
        EXPECT_EQ(cells[6], total.toStdString());
    }
    // The save is confirmed on the navigator's message bar, which may take a moment to show.
    EXPECT_TRUE(waitFor([&] {
        return harness.navigator().messageBar() &&
               harness.navigator().messageBar()->text().startsWith("Arquivo salvo: ");
    }));
}
