/*
 * Shows sales per professional for a range of days as a table plus a bar chart built from the same
 * rows. LoadedList drives the panel and runs the request through ReportsController. A successful
 * load stores the rows and then fills both the table and the chart. resizeEvent places the chart
 * beside the table from 1400 pixels wide and under it below that, by changing the direction of the
 * shared box layout.
 */
#include "app/views/reports/sales_by_professional_screen.h"

#include "app/application/app_context.h"
#include "app/async/loaded_list.h"
#include "app/components/bar_chart.h"
#include "app/components/chart_bars.h"
#include "app/components/date_range_field.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/reports_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/reports/professional_payments_dialog.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "core/log.h"
#include "core/reports/chart_series.h"

#include <QBoxLayout>
#include <QKeySequence>

namespace pdv::app::reports {

namespace {

// Only the calendar day is set; the other DateTime fields keep their defaults.
core::DateTime reportDayOf(QDate date) {
    return core::DateTime{.year = date.year(), .month = date.month(), .day = date.day()};
}

// The table and, beside or under it, its picture.
QWidget* tableWithChart(QWidget* table, QWidget* chart, QBoxLayout*& layout) {
    // The table and chart share width 3:2. The chart is top-aligned, so it keeps its own height
    // beside a tall table.
    auto* both = new QWidget;
    // The layout goes back to the caller through the reference. tableAndChart_ is declared before
    // panel_, so its nullptr default runs first and this write, made while panel_ is built, is not
    // overwritten.
    layout = new QBoxLayout(QBoxLayout::LeftToRight, both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(table, 3);
    layout->addWidget(chart, 2, Qt::AlignTop);
    return both;
}

// Below this width the chart goes under the table.
constexpr int professionalChartBesideWidth = 1400;

} // namespace

SalesByProfessionalScreen::SalesByProfessionalScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), startDate_(QDate::currentDate()), endDate_(startDate_),
      date_(new DateRangeField(
          context.navigator, startDate_, endDate_,
          [this](QDate start, QDate end) { showDays(start, end); }, this)),
      list_(new SaleProfessionalListView(this)),
      chart_(new BarChart(BarChart::Shape::Rows, QStringLiteral("Vendas por profissional"))),
      panel_(new LoadPanel(tableWithChart(list_, chart_, tableAndChart_), this)) {
    // The part names set which labels the chart's stacked segments carry.
    chart_->setObjectName(QStringLiteral("professionalChart"));
    chart_->setPartNames(professionalPartNames());
    setObjectName(QStringLiteral("salesPerProfessionalScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("VENDAS POR PROFISSIONAL"), {date_}));
    column->addWidget(panel_, 1);

    // loader_ must exist before reload() is called at the end of the constructor, because reload
    // uses it.
    loader_ = new LoadedList(panel_, "reports", "sales per professional", this);
    connect(
        list_, &SaleProfessionalListView::detailsRequested, this,
        [this](const core::SalePerProfessional& row) {
            // A missing name opens the dialog with an empty title part.
            context_.navigator.push(new ProfessionalPaymentsDialog(
                context_, row.payments, QString::fromStdString(row.professionalName.value_or(""))));
        });
    bindKeys(this, {
                       {QKeySequence(Qt::Key_F3), [this] { date_->openStart(); }},
                       {QKeySequence(Qt::Key_F5), [this] { reload(); }},
                   });
    setFocusProxy(list_);
    reload();
}

// The base handler runs first. Then, for example, a width of 1400 puts the chart beside the table
// and 1399 puts it under. tableAndChart_ was set while the panel was built.
void SalesByProfessionalScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tableAndChart_->setDirection(width() >= professionalChartBesideWidth ? QBoxLayout::LeftToRight
                                                                         : QBoxLayout::TopToBottom);
}

void SalesByProfessionalScreen::showDays(QDate start, QDate end) {
    startDate_ = start;
    endDate_ = end;
    reload();
}

void SalesByProfessionalScreen::reload() {
    loader_->load<std::vector<core::SalePerProfessional>>(
        [this, start = reportDayOf(startDate_), end = reportDayOf(endDate_)](auto answer) {
            ReportsController(context_).salesPerProfessional(start, end, std::move(answer));
        },
        [this](std::vector<core::SalePerProfessional> professionals) {
            // The table and the chart are both filled from the stored vector, so they always show
            // the same rows.
            filteredItems_ = std::move(professionals);
            list_->setProfessionals(filteredItems_);
            chart_->setBars(professionalChartBars(core::professionalBars(filteredItems_)));
        });
}

} // namespace pdv::app::reports
