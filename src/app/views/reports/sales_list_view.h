#pragma once

#include "app/components/badge_delegate.h"
#include "app/tables/record_table_model.h"
#include "core/models/sale.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QToolButton;

namespace pdv::app {

class PagedTable;
class RowButtons;

namespace reports {

// The sales list's model: "" (the status badge), "#", "Data/Hora", "Cliente", "Operador(a)",
// "Desconto", "Total" (money right-aligned) and "Ações"; one row per sale in the list's order.
class SalesTableModel : public RecordTableModel<core::Sale> {
public:
    enum Column { Status, Id, DateTime, Customer, Salesman, Discount, Total, Actions };
    static constexpr int statusColourRole = BadgeDelegate::colourRole;

    explicit SalesTableModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// `SalesListView`: the sales in the paged table (10 a page). Each row's actions: the grey
// magnifier (details; Enter), the red cancel icon for a sale of the register open on this station
// that is not cancelled (Delete), the mail icon for a sale with a fiscal document (Ctrl+E).
class SalesListView : public QWidget {
    Q_OBJECT
public:
    explicit SalesListView(QWidget* parent = nullptr);

    // The sales, and the register open on this station (the session's "cashierID").
    void setSales(std::vector<core::Sale> sales, std::optional<std::int64_t> openCashier);

    SalesTableModel* model() const { return model_; }
    PagedTable* table() const { return table_; }
    // The buttons of a row of the shown page, or nullptr where the row has none.
    QToolButton* detailsButton(int viewRow) const;
    QToolButton* cancelButton(int viewRow) const;
    QToolButton* emailButton(int viewRow) const;

signals:
    void detailsRequested(std::int64_t saleId);
    void cancelRequested(const core::Sale& sale);
    void emailRequested(std::int64_t saleId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const core::Sale* saleAtViewRow(int viewRow) const;
    QToolButton* buttonAt(int viewRow, const char* name) const;
    QWidget* makeActions(int viewRow);

    SalesTableModel* model_;
    PagedTable* table_;
    RowButtons* buttons_;
    std::optional<std::int64_t> openCashier_;
};

} // namespace reports
} // namespace pdv::app
