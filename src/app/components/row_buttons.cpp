#include "app/components/row_buttons.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScrollBar>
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
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeInSight(); });
    view->viewport()->installEventFilter(this);
    rebuild();
}

void RowButtons::rebuild() {
    if (!view_ || !view_->model())
        return;
    // A widget already placed is made again (its row may now be another record); rows out of
    // sight without one wait until they are shown.
    QAbstractItemModel* model = view_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column_);
        if (view_->indexWidget(index))
            view_->setIndexWidget(index, make_(row)); // deletes the widget that was there
    }
    placeInSight();
}

void RowButtons::placeInSight() const {
    if (!view_ || !view_->model())
        return;
    const int count = view_->model()->rowCount();
    if (count == 0)
        return;
    int first = view_->rowAt(0);
    int last = view_->rowAt(view_->viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = count - 1;
    for (int row = first; row <= last; ++row) {
        if (!view_->indexWidget(view_->model()->index(row, column_)))
            place(row);
    }
}

QWidget* RowButtons::place(int viewRow) const {
    QWidget* widget = make_(viewRow);
    if (widget)
        view_->setIndexWidget(view_->model()->index(viewRow, column_), widget);
    return widget;
}

QWidget* RowButtons::widgetAt(int viewRow) const {
    if (!view_ || !view_->model() || viewRow < 0 || viewRow >= view_->model()->rowCount())
        return nullptr;
    if (QWidget* widget = view_->indexWidget(view_->model()->index(viewRow, column_)))
        return widget;
    return place(viewRow);
}

bool RowButtons::eventFilter(QObject* watched, QEvent* event) {
    if (view_ && watched == view_->viewport() && event->type() == QEvent::Resize)
        placeInSight();
    return QObject::eventFilter(watched, event);
}

} // namespace pdv::app
