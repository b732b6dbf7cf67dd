#pragma once

#include <QAbstractProxyModel>

namespace pdv::app {

// One page of a table model: rows [page * rowsPerPage, page * rowsPerPage + rowsPerPage) of its
// source, in the source's order (so a sorted source pages its sorted rows). Any change of the
// source's rows resets the page, kept within the pages that exist.
class PageProxyModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit PageProxyModel(int rowsPerPage = 10, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    int rowsPerPage() const { return rowsPerPage_; }
    int page() const { return page_; }
    // At least one, even for an empty source.
    int pageCount() const;
    void setPage(int page);
    // The source's row count.
    int totalRows() const;
    // The first source row of this page.
    int firstRow() const { return page_ * rowsPerPage_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void pageChanged(int page);

private:
    void sourceReset();
    void clampPage();

    int rowsPerPage_;
    int page_ = 0;
};

} // namespace pdv::app
