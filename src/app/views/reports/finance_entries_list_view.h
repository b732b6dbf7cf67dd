#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/finance_entry.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTableView;
class QToolButton;

namespace pdv::app {

class RowButtons;

namespace reports {

// One row of the entries table: an entry, or none for the single "Nenhum item encontrado" row of
// an empty day.
struct EntryRow {
    std::optional<core::FinanceEntry> entry;
};

// The entries table's model: "Data/Hora", the operation (a green plus or a red minus; its title
// is the plus above the minus), "Valor" (green for a credit, red for a debit, right-aligned),
// "Relacionado" (a link for a sale), "Caixa" (a green "ABERTO" or red "FECHADO" badge),
// "Realizado Por", "Descrição" and the magnifier column. Rows in the reverse of the order
// received; an empty list gives one row reading "Nenhum item encontrado".
class FinanceEntriesTableModel : public RecordTableModel<EntryRow> {
public:
    enum Column { DateTime, Operation, Amount, Related, Cashier, CreatedBy, Description, Actions };

    explicit FinanceEntriesTableModel(QObject* parent = nullptr);

    // The entries as received, and the session's open register.
    void setEntries(std::vector<core::FinanceEntry> received,
                    std::optional<std::int64_t> openCashier);
    const std::vector<core::FinanceEntry>& shownEntries() const { return shown_; }
    std::optional<std::int64_t> openCashier() const { return openCashier_; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<core::FinanceEntry> shown_;
    std::optional<std::int64_t> openCashier_;
};

// `FinanceEntriesListView`: the entries in a plain table. The "Relacionado" link and the magnifier
// of a sale's entry (or Enter on its row) ask for the sale's details.
class FinanceEntriesListView : public QWidget {
    Q_OBJECT
public:
    explicit FinanceEntriesListView(QWidget* parent = nullptr);

    void setEntries(std::vector<core::FinanceEntry> received,
                    std::optional<std::int64_t> openCashier);

    FinanceEntriesTableModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    // The magnifier of a row, or nullptr (rows not of a sale).
    QToolButton* detailsButton(int row) const;

signals:
    void saleRequested(std::int64_t saleId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestSaleAt(int row);

    FinanceEntriesTableModel* model_;
    QTableView* view_;
    RowButtons* buttons_;
};

} // namespace reports
} // namespace pdv::app
