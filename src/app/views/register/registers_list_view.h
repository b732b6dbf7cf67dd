#pragma once

#include "app/style/icons.h"
#include "app/tables/record_table_model.h"
#include "core/models/cashier.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QTableView;
class QToolButton;

namespace pdv::app {

class PagedTable;
class RowButtons;

// The registers' paged table (10 a page): "Aberto em", "Aberto por", "Valor Abertura",
// "Fechado em", "Fechado por", "Valor de Fechamento" and two action columns: the reopen arrow,
// on the first row only and only when that register is not the one open on this station, and the
// magnifier that opens the register's details. Rows follow the received order (the first is the
// most recent register). Keyboard: Enter opens the selected register's details, F4 asks to reopen.
class RegistersListView : public QWidget {
    Q_OBJECT
public:
    explicit RegistersListView(QWidget* parent = nullptr);

    using Model = RecordTableModel<core::Cashier>;
    static std::vector<RecordColumn<core::Cashier>> columns();

    // The list as received and the register the session holds as open ("cashierID").
    void setCashiers(std::vector<core::Cashier> cashiers,
                     std::optional<std::int64_t> sessionCashierId);
    Model* model() const { return model_; }
    PagedTable* table() const { return table_; }
    QTableView* view() const;
    bool offersReopen() const;

    static constexpr int reopenColumn = 6;
    static constexpr int detailsColumn = 7;
    // The reopen arrow or the magnifier of a row of the shown page, or nullptr where it has none.
    QToolButton* actionButton(int viewRow, int column) const;

signals:
    void detailsRequested(const core::Cashier& cashier);
    void reopenRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate(const QModelIndex& viewIndex, int column);
    QWidget* actionCell(Icon icon, const QColor& colour, const QString& name,
                        const QString& tooltip, int viewRow, int column);

    Model* model_;
    PagedTable* table_;
    RowButtons* reopenButtons_ = nullptr;
    RowButtons* detailsButtons_ = nullptr;
    std::optional<std::int64_t> sessionCashierId_;
};

} // namespace pdv::app
