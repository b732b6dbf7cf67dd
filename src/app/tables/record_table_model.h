#pragma once

#include "core/text/money_text.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pdv::app {

// One column of a RecordTableModel: its title, the text of a record's cell, the alignment, and the
// key it sorts by (its text unless given).
template <class Record> struct RecordColumn {
    QString title;
    std::function<QString(const Record&)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QVariant(const Record&)> sortKey = {};

    // A money column: "R$ 1.234,56", right-aligned, sorted by the amount; "-" when absent.
    static RecordColumn money(QString title,
                              std::function<std::optional<double>(const Record&)> amount) {
        return {std::move(title),
                [amount](const Record& record) {
                    const auto value = amount(record);
                    return value ? QString::fromStdString(core::moneyText(*value))
                                 : QStringLiteral("-");
                },
                Qt::AlignRight | Qt::AlignVCenter,
                [amount](const Record& record) { return QVariant(amount(record).value_or(0.0)); }};
    }
};

// A table model over a list of records, with its columns declared once. Rows are the records in
// the list's order (or sorted by a column); sorting happens here, in the model, so a paged view
// pages the sorted rows. Used by every table of the program, under QTableView or PagedTable.
//
//     RecordTableModel<core::Cashier> model({
//         {"#", [](const core::Cashier& c) { return QString::number(c.id.value_or(0)); }},
//         RecordColumn<core::Cashier>::money("Valor Inicial", [](auto& c) { return c.start; }),
//     });
//     model.setRecords(std::move(answer));
template <class Record> class RecordTableModel : public QAbstractTableModel {
public:
    using Column = RecordColumn<Record>;

    explicit RecordTableModel(std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    void setRecords(std::vector<Record> records) {
        beginResetModel();
        records_ = std::move(records);
        if (sortColumn_ >= 0)
            sortRecords();
        endResetModel();
    }
    const std::vector<Record>& records() const { return records_; }
    // The record shown at `row`, or nullptr past the end.
    const Record* recordAt(int row) const {
        return row >= 0 && std::size_t(row) < records_.size() ? &records_[std::size_t(row)]
                                                              : nullptr;
    }
    const Column& column(int index) const { return columns_[std::size_t(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(records_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        const Record* record = index.isValid() ? recordAt(index.row()) : nullptr;
        if (!record || index.column() >= columnCount())
            return {};
        const Column& column = columns_[std::size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return column.text ? column.text(*record) : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return columns_[std::size_t(section)].title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(columns_[std::size_t(section)].alignment);
        return {};
    }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        if (column < 0 || column >= columnCount())
            return;
        emit layoutAboutToBeChanged();
        sortColumn_ = column;
        sortOrder_ = order;
        sortRecords();
        emit layoutChanged();
    }

private:
    QVariant keyOf(const Column& column, const Record& record) const {
        if (column.sortKey)
            return column.sortKey(record);
        return column.text ? QVariant(column.text(record)) : QVariant();
    }

    void sortRecords() {
        const Column& column = columns_[std::size_t(sortColumn_)];
        std::stable_sort(records_.begin(), records_.end(), [&](const Record& a, const Record& b) {
            const QVariant left = keyOf(column, a);
            const QVariant right = keyOf(column, b);
            const auto order = QVariant::compare(left, right);
            return sortOrder_ == Qt::AscendingOrder ? order == QPartialOrdering::Less
                                                    : order == QPartialOrdering::Greater;
        });
    }

    std::vector<Column> columns_;
    std::vector<Record> records_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace pdv::app
