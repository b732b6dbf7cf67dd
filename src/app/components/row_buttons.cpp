#include "app/components/row_buttons.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace pdv::app {

RowButtons::RowButtons(QTableView* view, int column, Make make)
    : QObject(view), view_(view), column_(column), make_(std::move(make)) {
    // The view connected to its model first, so it has dropped the old widgets when these run.
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::modelReset, this, &RowButtons::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowButtons::rebuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowButtons::rebuild);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowButtons::rebuild);
    rebuild();
}

void RowButtons::rebuild() {
    if (!view_ || !view_->model())
        return;
    QAbstractItemModel* model = view_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column_);
        QWidget* widget = make_(row);
        view_->setIndexWidget(index, widget); // deletes the widget that was there
    }
}

QWidget* RowButtons::widgetAt(int viewRow) const {
    if (!view_ || !view_->model())
        return nullptr;
    return view_->indexWidget(view_->model()->index(viewRow, column_));
}

} // namespace pdv::app
