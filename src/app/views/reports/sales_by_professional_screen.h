#pragma once

#include "core/models/sale_per_professional.h"

#include <QDate>
#include <QWidget>
#include <vector>

class QBoxLayout;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;

class DateRangeField;
class BarChart;

namespace reports {
class SaleProfessionalListView;

// "VENDAS POR PROFISSIONAL" (shell position 8, menu "Financeiro" / "Por Profissional"): for a
// range of days (today when the screen opens; "Data de Venda", F3), one row per professional with
// sales count, product and service totals, average ticket and total, then the totals row; each
// row's magnifier opens its payment methods. Only the answer to the latest range fills the table;
// a failed load shows its message with "Tentar novamente" (F5 too) in place of the table.
// Beside the table, a bar per professional (services and products stacked, the total at its
// end), largest first, drawn from the same rows; under the table when the screen is narrow, so
// the table keeps the width its titles need.
class SalesByProfessionalScreen : public QWidget {
    Q_OBJECT
public:
    explicit SalesByProfessionalScreen(AppContext& context, QWidget* parent = nullptr);

    void showDays(QDate start, QDate end);
    void reload();

    QDate startDate() const { return startDate_; }
    QDate endDate() const { return endDate_; }
    const std::vector<core::SalePerProfessional>& filteredItems() const { return filteredItems_; }
    DateRangeField* dateField() const { return date_; }
    SaleProfessionalListView* listView() const { return list_; }
    LoadPanel* panel() const { return panel_; }
    BarChart* chart() const { return chart_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext& context_;
    LoadedList* loader_ = nullptr;
    QDate startDate_;
    QDate endDate_;
    std::vector<core::SalePerProfessional> filteredItems_;
    DateRangeField* date_;
    SaleProfessionalListView* list_;
    BarChart* chart_;
    QBoxLayout* tableAndChart_ = nullptr;
    LoadPanel* panel_;
};

} // namespace reports
} // namespace pdv::app
