// The entries list ("LANÇAMENTOS") against the sandbox: the entries the test posts today, the
// demo register's entries of yesterday, an empty day, a sale's details, latest-wins and a failure.
#include "app/components/badge_delegate.h"
#include "app/components/date_picker_dialog.h"
#include "app/components/day_field.h"
#include "app/components/load_panel.h"
#include "app/style/icons.h"
#include "app/views/reports/finance_entries_list_view.h"
#include "app/views/reports/finance_entries_screen.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "report_data.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QCalendarWidget>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;
using EntriesModel = reports::FinanceEntriesTableModel;

namespace {

reports::FinanceEntriesScreen* openEntries(HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Finance), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::FinanceEntries), Qt::LeftButton);
    return qobject_cast<reports::FinanceEntriesScreen*>(home->currentScreen());
}

int rowWith(const QAbstractItemModel* model, int column, const QString& text) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (cell(model, row, column) == text)
            return row;
    return -1;
}

// Picks a day in the entries page's date field, through the date picker.
void pickDay(AppHarness& harness, reports::FinanceEntriesScreen* screen, QDate day) {
    // Opening the date field's button is expected to put a DatePickerDialog on top; the day is set
    // on its calendar and confirmed with OK, which is what makes the screen reload.
    QTest::mouseClick(screen->dateField()->button(), Qt::LeftButton);
    auto* picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(day);
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
}

// True only once the load panel shows content; while the load is running or after it has failed,
// this is false.
bool loaded(reports::FinanceEntriesScreen* screen) {
    return screen->panel()->state() == LoadPanel::State::Content;
}

} // namespace

// Posts two cash entries and a sale today, then checks today's list. It then switches to
// yesterday's list and finally to a day with no entries.
TEST(EntriesScreen, ShowsTheDaysEntriesNewestFirstWithTheirLooksAndOpensASale) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    // The register must be open before anything is posted. The cashier it returns is what postSale
    // needs.
    const auto cashier = openRegister(harness);
    postEntry(harness, 12, "Troco para o caixa", 50);
    postEntry(harness, 14, "", 200);
    const auto sale = postSale(harness, cashier, 3, {line(1022, "Service", 45)});

    auto* screen = openEntries(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    // The tester is fatal and is attached before the first load. Every reset the later date
    // changes cause is therefore checked for model consistency.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));
    // The date field starts on today, shown as dd/MM/yyyy.
    EXPECT_EQ(screen->dateField()->button()->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    // The sale was posted last: it comes first.
    ASSERT_GE(model->rowCount(), 3);
    EXPECT_EQ(cell(model, 0, EntriesModel::Related), QStringLiteral("VENDA %1").arg(sale));
    EXPECT_EQ(cell(model, 0, EntriesModel::Amount), QString::fromUtf8("R$\u00a045,00"));

    // The test only requires at least three rows, so rows are found by their content rather than
    // by index.
    const int topUp = rowWith(model, EntriesModel::Description, "Troco para o caixa");
    ASSERT_GE(topUp, 0);
    EXPECT_EQ(cell(model, topUp, EntriesModel::Related), "Complemento");
    EXPECT_EQ(cell(model, topUp, EntriesModel::Amount), QString::fromUtf8("R$\u00a050,00"));
    // The amount's colour comes from a QBrush in ForegroundRole. The same colour is expected for
    // the "ABERTO" badge below, and the expense row expects a different one.
    EXPECT_EQ(model->data(model->index(topUp, EntriesModel::Amount), Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(0x2E, 0x7D, 0x32));
    // The Operation cell carries its readable name in ToolTipRole. The export test reads this same
    // role for the CSV's operation field.
    EXPECT_EQ(model->data(model->index(topUp, EntriesModel::Operation), Qt::ToolTipRole).toString(),
              QString::fromUtf8("Crédito"));
    EXPECT_EQ(cell(model, topUp, EntriesModel::Cashier), "ABERTO");
    // The cashier badge's colour comes from BadgeDelegate's own role, not from ForegroundRole.
    EXPECT_EQ(model->data(model->index(topUp, EntriesModel::Cashier), BadgeDelegate::colourRole)
                  .value<QColor>(),
              QColor(0x2E, 0x7D, 0x32));
    EXPECT_EQ(cell(model, topUp, EntriesModel::CreatedBy), "Caixa Kavrin");

    const int expense = rowWith(model, EntriesModel::Related, "Despesa");
    ASSERT_GE(expense, 0);
    EXPECT_EQ(model->data(model->index(expense, EntriesModel::Amount), Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(0xD3, 0x2F, 0x2F));
    // An entry without a description shows "-" rather than an empty cell.
    EXPECT_EQ(cell(model, expense, EntriesModel::Description), "-");
    // Only sale rows get a magnifier; detailsButton returns nullptr for every other row.
    EXPECT_EQ(screen->listView()->detailsButton(expense), nullptr);
    EXPECT_EQ(model->headerData(EntriesModel::Amount, Qt::Horizontal, Qt::TextAlignmentRole)
                  .value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    // The sale's magnifier asks for the sale.
    ASSERT_NE(screen->listView()->detailsButton(0), nullptr);
    // Clicking the magnifier sends a GET for /private/v1/sales/<id>. The test only checks that
    // harness.http recorded that request.
    QTest::mouseClick(screen->listView()->detailsButton(0), Qt::LeftButton);
    const std::string path = "/private/v1/sales/" + std::to_string(sale);
    EXPECT_TRUE(waitFor([&] { return !harness.http.matching(path).empty(); }));

    // Yesterday: the demo register, closed, with a withdrawal, a top-up and an expense.
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    // Today's list already had a Complemento row, so that check alone could pass before the
    // reload. The absence of today's "Troco para o caixa" is what proves yesterday's rows replaced
    // today's.
    ASSERT_TRUE(waitFor([&] {
        return rowWith(model, EntriesModel::Related, "Complemento") >= 0 &&
               rowWith(model, EntriesModel::Description, "Troco para o caixa") < 0;
    }));
    EXPECT_EQ(screen->startDate(), QDate::currentDate().addDays(-1));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(cell(model, row, EntriesModel::Cashier), "FECHADO") << row;
    // The last entries/list request must carry the picked day in yyyy-MM-dd form in its URL.
    EXPECT_EQ(
        harness.http.matching("/private/v1/entries/list")
                .back()
                .url.find(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd").toStdString()) !=
            std::string::npos,
        true);

    // A day without entries: one row, "Nenhum item encontrado" in its fourth cell.
    pickDay(harness, screen, QDate(2001, 1, 1));
    // An empty day becomes one placeholder row. Waiting for its fourth cell (column 3) to be
    // non-empty ensures the row seen is the filled placeholder.
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 1 && cell(model, 0, 3) != ""; }));
    EXPECT_EQ(cell(model, 0, EntriesModel::Related), "Nenhum item encontrado");
    // Column 1 is not checked; the other columns of the placeholder are blank.
    for (int column : {0, 2, 4, 5, 6})
        EXPECT_EQ(cell(model, 0, column), "") << column;
    EXPECT_EQ(screen->listView()->detailsButton(0), nullptr);
}

// Checks two things: that a slow, stale answer never overwrites a newer day, and that a server
// error shows a retry path instead of an empty list.
TEST(EntriesScreen, OnlyTheLatestDayFillsTheTableAndAFailureOffersRetry) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openEntries(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));

    // Yesterday's answer is slow; the empty day chosen after it answers first and stays.
    ASSERT_TRUE(harness.sandbox.setFault(
        {{"path", "/private/v1/entries/list"}, {"delay_ms", 1200}, {"times", 1}}));
    // The fault delays only one entries/list request, by 1200 ms. That is this request for
    // yesterday, so the 2001 request sent after it answers first.
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    pickDay(harness, screen, QDate(2001, 1, 1));
    // Waits up to 8000 ms until no request is in flight, so the slow answer has also arrived.
    // settle then handles any pending events. Had that answer been applied, the table would hold
    // yesterday's rows and rowCount would be above 1.
    ASSERT_TRUE(waitFor([&] { return harness.qtHttp.inFlight() == 0; }, 8000));
    settle();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(cell(model, 0, EntriesModel::Related), "Nenhum item encontrado");
    EXPECT_EQ(screen->startDate(), QDate(2001, 1, 1));

    // A failed load is never an empty day: the message and "Tentar novamente".
    ASSERT_TRUE(harness.sandbox.failNext("GET", "/private/v1/entries/list", 500));
    // failNext makes only the next entries/list GET answer 500.
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(screen->panel()->retryButton()->isVisible());
    // The retry sends the request again. Because only one request was failed, it loads yesterday's
    // rows, more than one.
    QTest::mouseClick(screen->panel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() > 1; }));
}

TEST(EntriesScreen, ExportsTheDaysEntriesAsTheTableShowsThem) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* screen = openEntries(home);
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    ASSERT_TRUE(waitFor([&] { return loaded(screen); }));
    pickDay(harness, screen, QDate::currentDate().addDays(-1));
    // Yesterday's demo register has more than three rows, so the export covers several lines.
    ASSERT_TRUE(waitFor([&] { return loaded(screen) && model->rowCount() > 3; }));

    // The temporary folder and the CSV in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath("lancamentos.csv");
    screen->listView()->view()->setFocus();
    // The view gets focus first because F6 is sent to the table view, which is what opens the save
    // dialog.
    QTest::keyClick(screen->listView()->view(), Qt::Key_F6);
    QFileDialog* save = saveDialog();
    ASSERT_NE(save, nullptr);
    save->selectFile(path);
    // The cast goes through QDialog, where accept is public; the virtual call still reaches
    // QFileDialog's own accept.
    static_cast<QDialog*>(save)->accept();
    // The file may be written after the dialog closes, so the test waits for it to exist.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }));

    const CsvFile csv = readCsv(path);
    EXPECT_TRUE(csv.byteOrderMark);
    // The CSV has one header line plus one line per table row, with the same row order.
    ASSERT_EQ(csv.lines.size(), std::size_t(model->rowCount()) + 1);
    EXPECT_EQ(csv.lines[0][1], "Operação");
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto& cells = csv.lines[std::size_t(row) + 1];
        ASSERT_EQ(cells.size(), 7u) << row;
        EXPECT_EQ(cells[0], cell(model, row, EntriesModel::DateTime).toStdString());
        // The operation field holds the tooltip text, such as "Crédito", not the cell's display
        // text.
        EXPECT_EQ(cells[1], model->data(model->index(row, EntriesModel::Operation), Qt::ToolTipRole)
                                .toString()
                                .toStdString());
        EXPECT_EQ(cells[3], cell(model, row, EntriesModel::Related).toStdString());
        EXPECT_EQ(cells[4], cell(model, row, EntriesModel::Cashier).toStdString());
        EXPECT_EQ(cells[5], cell(model, row, EntriesModel::CreatedBy).toStdString());
        QString amount = cell(model, row, EntriesModel::Amount);
        amount.remove(QString::fromUtf8("R$\u00a0")).remove('.');
        EXPECT_EQ(cells[2], amount.toStdString());
    }
}

// Each icon is drawn at 24 px and the pixels with non-zero alpha are counted. More than 8 means
// something was drawn; fewer than 576 (24×24) means it is not a filled square.
TEST(ReportIcons, TheMinusAndTheDownloadGlyphsAreDrawn) {
    for (Icon icon : {Icon::Remove, Icon::FileDownload}) {
        const QImage image = icons::pixmap(icon, Qt::red, 24).toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(ink, 8) << int(icon);
        EXPECT_LT(ink, 24 * 24) << int(icon);
    }
}
