// The report pictures against the sandbox: each chart is drawn from the same answer as the table
// beside it and shows the same totals to the cent; the keyboard moves through the bars and the
// chart's accessible name reads the current one.
#include "app/components/bar_chart.h"
#include "app/components/date_picker_dialog.h"
#include "app/components/day_field.h"
#include "app/components/load_panel.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "app/views/reports/sales_by_professional_screen.h"
#include "app/views/reports/sales_list_screen.h"
#include "app/views/reports/sales_list_view.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "report_data.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;
using SalesModel = reports::SalesTableModel;

namespace {

// "R$ 1.234,50" as cents; -1 when the text is not that form.
qint64 chartCents(const QString& money) {
    QString digits = money;
    if (!digits.startsWith(QStringLiteral("R$") + nbsp))
        return -1;
    digits = digits.mid(3).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    bool ok = false;
    const qint64 cents = digits.toLongLong(&ok);
    return ok ? cents : -1;
}

qint64 barTotal(const ChartBar& bar) {
    qint64 sum = 0;
    for (qint64 part : bar.parts)
        sum += part;
    return sum;
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

TEST(ReportCharts, ProfessionalBarsShowTheTablesTotalsLargestFirst) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto cashier = openRegister(harness);
    // Ana Souza (3): a product and a service; Bruno Lima (4): two services, more in all.
    postSale(harness, cashier, 3, {line(1001, "Product", 39.9)}, 101);
    postSale(harness, cashier, 3, {line(1022, "Service", 45)}, 104);
    postSale(harness, cashier, 4, {line(1022, "Service", 45), line(1023, "Service", 35)}, 101);

    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Finance), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::SalesByProfessional), Qt::LeftButton);
    auto* screen = qobject_cast<reports::SalesByProfessionalScreen*>(home->currentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->panel()->state() == LoadPanel::State::Content; }));
    auto* model = screen->listView()->model();
    BarChart* chart = screen->chart();
    ASSERT_TRUE(chart->isVisible());
    const auto& bars = chart->bars();
    const int professionals = model->rowCount() - 1; // the last row is "TOTAL"
    ASSERT_EQ(int(bars.size()), professionals);

    // Every professional's bar carries its row's figures: the total at its end is the
    // "Total de Vendas" cell, its parts the services and products cells.
    QMap<QString, const ChartBar*> byName;
    for (const ChartBar& bar : bars)
        byName.insert(bar.label, &bar);
    qint64 sum = 0;
    for (int row = 0; row < professionals; ++row) {
        const QString name = cell(model, row, 0);
        ASSERT_TRUE(byName.contains(name)) << name.toStdString();
        const ChartBar& bar = *byName[name];
        EXPECT_EQ(bar.valueText, cell(model, row, 5)) << name.toStdString();
        EXPECT_EQ(bar.parts.at(0), chartCents(cell(model, row, 3))) << name.toStdString();
        EXPECT_EQ(bar.parts.at(1), chartCents(cell(model, row, 2))) << name.toStdString();
        sum += chartCents(bar.valueText);
    }
    EXPECT_EQ(sum, chartCents(cell(model, professionals, 5)));
    EXPECT_EQ(cell(model, professionals, 0), "TOTAL");
    // Largest first: Ana sold 84,90, Bruno 80,00.
    EXPECT_EQ(bars.at(0).label, "Ana Souza");
    EXPECT_EQ(bars.at(0).valueText, "R$" + nbsp + "84,90");
    EXPECT_EQ(bars.at(1).label, "Bruno Lima");
    for (std::size_t i = 1; i < bars.size(); ++i)
        EXPECT_GE(barTotal(bars[i - 1]), barTotal(bars[i]));
    // Ana's bar is the longest; Bruno's in proportion.
    EXPECT_GT(chart->barRect(0).width(), chart->barRect(1).width());

    // The keyboard: the chart takes the focus and the arrows move through the bars, each read
    // out with its label and value.
    chart->setFocus();
    ASSERT_TRUE(waitFor([&] { return chart->hasFocus(); }));
    EXPECT_EQ(chart->currentBar(), 0);
    EXPECT_EQ(accessibleName(chart), "Ana Souza: R$" + nbsp + "84,90 (serviços R$" + nbsp +
                                         "45,00, produtos R$" + nbsp + "39,90, 2 vendas)");
    QTest::keyClick(chart, Qt::Key_Down);
    EXPECT_EQ(chart->currentBar(), 1);
    EXPECT_TRUE(accessibleName(chart).startsWith("Bruno Lima: R$" + nbsp + "80,00"));
    QTest::keyClick(chart, Qt::Key_End);
    EXPECT_EQ(chart->currentBar(), professionals - 1);
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(chart->currentBar(), professionals - 1) << "the last bar stays";
    QTest::keyClick(chart, Qt::Key_Home);
    QTest::keyClick(chart, Qt::Key_Up);
    EXPECT_EQ(chart->currentBar(), 0);
}

TEST(ReportCharts, TheDayInHoursAddsUpTheTablesSalesLeavingCancelledOnesOut) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::Sales), Qt::LeftButton);
    auto* screen = qobject_cast<reports::SalesListScreen*>(home->currentScreen());
    ASSERT_NE(screen, nullptr);
    auto* model = screen->listView()->model();
    // Yesterday: the demo register's day, with one cancelled sale.
    QTest::mouseClick(screen->dateField()->button(), Qt::LeftButton);
    auto* picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return screen->panel()->state() == LoadPanel::State::Content && model->rowCount() == 7;
    }));

    // Per hour, from the table's own cells: the sales not cancelled and their totals.
    QMap<int, QPair<qint64, qint64>> fromTable;
    int cancelled = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool isCancelled =
            model->data(model->index(row, SalesModel::Status), SalesModel::statusColourRole)
                .value<QColor>() == QColor(0xD3, 0x2F, 0x2F);
        if (isCancelled) {
            ++cancelled;
            continue;
        }
        const int hour = cell(model, row, SalesModel::DateTime).mid(11, 2).toInt();
        fromTable[hour].first += 1;
        fromTable[hour].second += chartCents(cell(model, row, SalesModel::Total));
    }
    EXPECT_EQ(cancelled, 1);

    const auto& columns = screen->hoursChart()->bars();
    ASSERT_FALSE(columns.empty());
    QMap<int, QPair<qint64, qint64>> fromChart;
    for (const ChartBar& column : columns) {
        EXPECT_TRUE(column.label.endsWith(QLatin1Char('h'))) << column.label.toStdString();
        EXPECT_EQ(chartCents(column.valueText), barTotal(column));
        if (column.detailText != "0")
            fromChart[column.label.left(2).toInt()] = {column.detailText.toLongLong(),
                                                       barTotal(column)};
    }
    EXPECT_EQ(fromChart, fromTable);
    // Quiet hours between the first and the last sale keep their (empty) column.
    EXPECT_EQ(columns.front().label.left(2).toInt(), fromTable.firstKey());
    EXPECT_EQ(columns.back().label.left(2).toInt(), fromTable.lastKey());
    EXPECT_EQ(int(columns.size()), fromTable.lastKey() - fromTable.firstKey() + 1);

    // Today, before any sale: no column, and the chart says so.
    QTest::mouseClick(screen->dateField()->button(), Qt::LeftButton);
    picker = harness.topDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate::currentDate());
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return screen->panel()->state() == LoadPanel::State::Content && model->rowCount() == 0;
    }));
    EXPECT_TRUE(screen->hoursChart()->bars().empty());
    EXPECT_EQ(accessibleName(screen->hoursChart()), "Vendas por hora: Nenhuma venda neste dia");
}
