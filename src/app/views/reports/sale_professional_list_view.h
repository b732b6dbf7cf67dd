#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/sale_per_professional.h"
#include "core/reports/professional_report.h"

#include <QWidget>
#include <optional>
#include <vector>

class QTableView;
class QToolButton;

namespace pdv::app {

class RowButtons;

namespace reports {

// One row of the report: a professional's, or (without one) the totals row that ends the table.
struct ProfessionalRow {
    std::optional<core::SalePerProfessional> professional;
    core::ProfessionalTotals totals;
};

// The report's model: "Profissional", "Vendas", "Total de Produtos", "Total de Serviços",
// "Ticket Médio", "Total de Vendas" (money right-aligned; an absent total shows as 0) and the
// magnifier column " "; one row per professional in the order received, then the bold "TOTAL" row.
class ProfessionalTableModel : public RecordTableModel<ProfessionalRow> {
public:
    static constexpr int actionColumn = 6;

    explicit ProfessionalTableModel(QObject* parent = nullptr);

    void setProfessionals(const std::vector<core::SalePerProfessional>& rows);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// `SaleProfessionalListView`: the report in a full-width table. The magnifier of a row (or Enter
// on it) opens its payment methods (`ProfessionalPaymentsDialog`).
class SaleProfessionalListView : public QWidget {
    Q_OBJECT
public:
    explicit SaleProfessionalListView(QWidget* parent = nullptr);

    void setProfessionals(const std::vector<core::SalePerProfessional>& rows);

    ProfessionalTableModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    QToolButton* detailsButton(int row) const;

signals:
    void detailsRequested(const core::SalePerProfessional& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requestDetailsAt(int row);

    ProfessionalTableModel* model_;
    QTableView* view_;
    RowButtons* buttons_;
};

} // namespace reports
} // namespace pdv::app
