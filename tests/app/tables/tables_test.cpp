// The table building blocks: the record model with its columns declared once, the page model and
// the paged table, the load panel and the picker dialog. Models are checked by Qt's own model
// tester as they change.
#include "app/components/load_panel.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "app/tables/picker_dialog.h"
#include "app/tables/record_table_model.h"
#include "support/widget_helpers.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <gtest/gtest.h>
#include <optional>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

struct Row {
    int id;
    QString name;
    // Optional, so the money column's empty case can be shown.
    std::optional<double> total;
};

// The first column adds a fourth entry, the id as a number, which is what sorting by that column
// compares. The second uses only a title and text; the third comes from the money helper.
std::vector<RecordColumn<Row>> rowColumns() {
    return {
        {QStringLiteral("#"), [](const Row& r) { return QString::number(r.id); },
         Qt::AlignLeft | Qt::AlignVCenter, [](const Row& r) { return QVariant(r.id); }},
        {QStringLiteral("Cliente"), [](const Row& r) { return r.name; }},
        RecordColumn<Row>::money(QStringLiteral("Total"), [](const Row& r) { return r.total; }),
    };
}

// Ids run from 1 to count and totals are id times 1000.5; for example, row 3 has a total of
// 3001.5.
std::vector<Row> rows(int count) {
    std::vector<Row> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({i, QStringLiteral("Cliente %1").arg(i), i * 1000.5});
    return out;
}

} // namespace

TEST(RecordTableModel, ShowsEachRecordByItsColumnsWithMoneyRightAligned) {
    RecordTableModel<Row> model(rowColumns());
    // The Fatal tester checks the model on each change signal and aborts at the first broken model
    // rule.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecords(
        {{7, QStringLiteral("Ana"), 1234.5}, {8, QStringLiteral("Bia"), std::nullopt}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Total");
    // 1234.5 shows with a dot for thousands, a comma for decimals, and a no-break space after R$.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QString::fromUtf8("R$\u00a01.234,50"));
    // A missing total shows "-", not a zero amount.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "-");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(model.recordAt(1)->name, "Bia");
    // An index past the last record gives nullptr.
    EXPECT_EQ(model.recordAt(2), nullptr);
}

TEST(RecordTableModel, SortsByTheColumnsKeyNotItsText) {
    RecordTableModel<Row> model(rowColumns());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecords({{10, "c", 9.0}, {9, "a", 100.0}, {100, "b", 20.0}});
    model.sort(0, Qt::AscendingOrder); // 9 < 10 < 100, not "10" < "100" < "9"
    EXPECT_EQ(model.recordAt(0)->id, 9);
    EXPECT_EQ(model.recordAt(2)->id, 100);
    // Descending by total (100, 20, 9) puts the record with id 9 first.
    model.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(model.recordAt(0)->total, 100.0);
    // New records keep the chosen order.
    model.setRecords({{1, "x", 1.0}, {2, "y", 50.0}});
    // Totals 1.0 and 50.0, still sorted descending by total, put id 2 first.
    EXPECT_EQ(model.recordAt(0)->id, 2);
}

TEST(PagedTable, PagesTenRowsAtATimeAndSaysWhichOnesItShows) {
    RecordTableModel<Row> model(rowColumns());
    PagedTable table(&model);
    QAbstractItemModelTester tester(table.pages(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // With no rows the range reads "0 de 0", not "1–0 de 0".
    EXPECT_EQ(table.rangeText(), "0 de 0");
    model.setRecords(rows(37));
    // 37 rows at ten a page make pages 0 to 3, the last holding 7.
    EXPECT_EQ(table.pages()->rowCount(), 10);
    EXPECT_EQ(table.rangeText(), QString::fromUtf8("1\u201310 de 37"));
    table.nextPage();
    table.nextPage();
    table.nextPage();
    EXPECT_EQ(table.pages()->rowCount(), 7);
    // Page 3 (zero-based) covers source rows 30 to 36, shown one-based as 31 to 37; sourceRow(6)
    // maps its last visible row back to 36.
    EXPECT_EQ(table.rangeText(), QString::fromUtf8("31\u201337 de 37"));
    EXPECT_EQ(table.pages()->index(0, 0).data().toString(), "31");
    EXPECT_EQ(table.sourceRow(6), 36);
    table.nextPage(); // past the end: stays
    // There is no page 4, so the page index stays 3.
    EXPECT_EQ(table.pages()->page(), 3);

    // A shorter answer brings the page back within the rows that exist.
    model.setRecords(rows(12));
    // 12 rows make only pages 0 and 1, so page 3 is pulled back to 1, which shows rows 11 to 12.
    EXPECT_EQ(table.pages()->page(), 1);
    EXPECT_EQ(table.rangeText(), QString::fromUtf8("11\u201312 de 12"));
    // Sorting pages the sorted rows.
    model.sort(0, Qt::DescendingOrder);
    table.previousPage();
    // After the descending sort, going back to page 0 shows id 12 on top.
    EXPECT_EQ(table.pages()->index(0, 0).data().toString(), "12");
}

TEST(LoadPanel, AFailureIsShownWithARetryAndNeverAsAnEmptyList) {
    auto* content = new QLabel(QStringLiteral("lista"));
    LoadPanel panel(content);
    QSignalSpy retry(&panel, &LoadPanel::retryRequested);
    // The stack is found as a child, so the test can see which widget shows without any accessor.
    auto* stack = panel.findChild<QStackedLayout*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(panel.state(), LoadPanel::State::Loading);
    // A new panel starts in Loading and hides its content.
    EXPECT_NE(stack->currentWidget(), content);

    panel.showFailure();
    EXPECT_EQ(panel.state(), LoadPanel::State::Failed);
    EXPECT_EQ(panel.retryButton()->text(), "Tentar novamente");
    EXPECT_FALSE(panel.failureText().isEmpty());
    panel.retryButton()->click();
    // One click emits exactly one retry request.
    EXPECT_EQ(retry.count(), 1);

    panel.showLoading();
    EXPECT_EQ(panel.state(), LoadPanel::State::Loading);
    panel.showContent();
    EXPECT_EQ(stack->currentWidget(), content);
    panel.showLoading(); // a reload keeps what is shown
    EXPECT_EQ(stack->currentWidget(), content);
}

TEST(PickerDialog, HandsBackTheRecordPickedByKeyboardOrDoubleClick) {
    std::optional<Row> chosen;
    // The callback captures chosen by reference, so the dialog must not outlive this test; it is
    // deleted at the end.
    auto* picker = new RecordPicker<Row>(
        {.title = QStringLiteral("CLIENTES"), .searchPlaceholder = QStringLiteral("Buscar")},
        rowColumns(), [&](const Row& row) { chosen = row; });
    QSignalSpy searched(picker, &PickerDialog::searchChanged);
    picker->show();
    QTest::keyClicks(picker->searchField(), "an");
    // Each typed character emits searchChanged, so "an" gives two.
    EXPECT_EQ(searched.count(), 2);
    picker->setRecords(rows(3));
    QTest::keyClick(picker->searchField(), Qt::Key_Down);
    // Down moves focus from the search field to the table; focus can only be checked when the
    // offscreen window is active.
    EXPECT_TRUE(picker->view()->hasFocus() || !picker->isActiveWindow());
    picker->view()->selectRow(1);
    // Return on row 1 hands back the record with id 2, since ids start at 1, and accepts the
    // dialog.
    QTest::keyClick(picker->view(), Qt::Key_Return);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, 2);
    EXPECT_TRUE(picker->isFinished());
    EXPECT_EQ(picker->result(), Dialog::Accepted);
    delete picker;
}
