/*
 * Shows one page of a flat source model at a time: the page's rows are the source rows from
 * firstRow() on, at most rowsPerPage_ of them, with all of the source's columns. Every structural
 * change in the source, and every layout change, resets the whole proxy, because it can shift
 * which rows the page holds. The about-to signals open the reset, and sourceReset() closes it
 * after clamping the page to the new page count. Only dataChanged is passed on piecemeal, cut down
 * to the visible rows.
 */
#include "app/tables/page_proxy_model.h"

#include <algorithm>

namespace pdv::app {

// A page never holds fewer than one row, so the division in pageCount() is never by zero.
PageProxyModel::PageProxyModel(int rowsPerPage, QObject* parent)
    : QAbstractProxyModel(parent), rowsPerPage_(std::max(1, rowsPerPage)) {}

void PageProxyModel::setSourceModel(QAbstractItemModel* source) {
    beginResetModel();
    // The old source's signals are cut so its changes no longer reset this proxy.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Whatever changes the source's rows changes which rows this page holds: start again.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::layoutChanged, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::rowsInserted, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::rowsRemoved, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::columnsInserted, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::columnsRemoved, this, &PageProxyModel::sourceReset);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                    // Clips the changed span to the page. With firstRow() 40 and 20 rows shown,
                    // source rows 35 to 45 become proxy rows 0 to 5. A span lying wholly off the
                    // page gives first > last, and nothing is emitted.
                    const int first = std::max(from.row(), firstRow());
                    const int last = std::min(to.row(), firstRow() + rowCount() - 1);
                    if (first <= last)
                        emit dataChanged(index(first - firstRow(), from.column()),
                                         index(last - firstRow(), to.column()), roles);
                });
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                &QAbstractItemModel::headerDataChanged);
    }
    // Done inside the reset, so a new, shorter source never leaves the page past its end; no
    // pageChanged is emitted here.
    clampPage();
    endResetModel();
}

int PageProxyModel::totalRows() const {
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int PageProxyModel::pageCount() const {
    // Rounds up and never drops below one: 45 rows at 20 a page give 3 pages, and an empty source
    // gives 1, so page 0 is always valid.
    return std::max(1, (totalRows() + rowsPerPage_ - 1) / rowsPerPage_);
}

void PageProxyModel::setPage(int page) {
    // Out-of-range pages are pulled to the nearest end; asking for the current page changes
    // nothing and emits nothing.
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == page_)
        return;
    beginResetModel();
    page_ = page;
    endResetModel();
    emit pageChanged(page_);
}

void PageProxyModel::clampPage() {
    page_ = std::clamp(page_, 0, pageCount() - 1);
}

void PageProxyModel::sourceReset() {
    // pageChanged goes out only when clamping moved the page, for instance when removals leave the
    // old last page empty.
    const int before = page_;
    clampPage();
    endResetModel();
    if (page_ != before)
        emit pageChanged(page_);
}

QModelIndex PageProxyModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex PageProxyModel::parent(const QModelIndex&) const {
    return {};
}

int PageProxyModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !sourceModel())
        return 0;
    // The last page can be short: 45 rows read from firstRow() 40 leave 5, and a start past the
    // end gives 0.
    return std::clamp(totalRows() - firstRow(), 0, rowsPerPage_);
}

int PageProxyModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

QModelIndex PageProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    return sourceModel()->index(firstRow() + proxyIndex.row(), proxyIndex.column());
}

QModelIndex PageProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid())
        return {};
    const int row = sourceIndex.row() - firstRow();
    if (row < 0 || row >= rowCount())
        return {};
    return index(row, sourceIndex.column());
}

QVariant PageProxyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sourceModel())
        return {};
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(firstRow() + section + 1) : QVariant();
    return sourceModel()->headerData(section, orientation, role);
}

} // namespace pdv::app
