// Row buttons on a long list: only the rows in sight carry widgets, a row scrolled into sight or
// asked for gets its own, and after the rows change (a sort) every placed button acts on the row
// it now stands in.
#include "app/components/row_buttons.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;

namespace {

int placedRowWidgets(QTableView& view) {
    int placed = 0;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        placed += view.indexWidget(view.model()->index(row, 1)) != nullptr;
    return placed;
}

} // namespace

TEST(RowButtons, ALongListPlacesOnlyTheRowsInSightAndEachButtonActsOnItsRow) {
    QStandardItemModel model(1000, 2);
    for (int row = 0; row < 1000; ++row)
        model.setItem(row, 0, new QStandardItem(QString::number(row)));
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    QStringList pressed;
    auto* buttons = new RowButtons(&view, 1, [&](int row) {
        auto* button = new QPushButton(QStringLiteral("Ver"));
        QObject::connect(button, &QPushButton::clicked, [&pressed, &model, row] {
            pressed << model.index(row, 0).data().toString();
        });
        return button;
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const int inSight = placedRowWidgets(view);
    EXPECT_GT(inSight, 0);
    EXPECT_LT(inSight, 30) << "not a widget for each of the 1,000 rows";
    EXPECT_NE(view.indexWidget(model.index(0, 1)), nullptr);
    EXPECT_EQ(view.indexWidget(model.index(500, 1)), nullptr);

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_NE(view.indexWidget(model.index(999, 1)), nullptr) << "scrolled into sight";

    auto* far = qobject_cast<QPushButton*>(buttons->widgetAt(600));
    ASSERT_NE(far, nullptr) << "asked for, a row out of sight gets its widget";
    far->click();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("600")});
    EXPECT_EQ(buttons->widgetAt(1000), nullptr);

    // A sort moves the records: the placed buttons are made again for their new rows.
    view.scrollToTop();
    model.sort(0, Qt::DescendingOrder); // as text: "999" first
    auto* first = qobject_cast<QPushButton*>(buttons->widgetAt(0));
    ASSERT_NE(first, nullptr);
    first->click();
    EXPECT_EQ(pressed.last(), model.index(0, 0).data().toString());
    EXPECT_EQ(pressed.last(), "999");
}
