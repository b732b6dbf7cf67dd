/*
 * Loads sales per professional for a range of days straight from the API and shows the outcome in
 * a LoadPanel as loading, failure or the table. A date change stores both ends and refetches, and
 * F5 and the panel's retry refetch the same range. A row's details request opens a DetailsModal
 * with that professional's payments and name.
 */
#include "app/views/reports/sales.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/date_range_field.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/navigation/navigator.h"
#include "app/views/reports/details_modal.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QBoxLayout>
#include <QKeySequence>

namespace pdv::app::reports {

namespace {

// Only the calendar day is set; the other DateTime fields keep their defaults.
core::DateTime dayOf(QDate date) {
    return core::DateTime{.year = date.year(), .month = date.month(), .day = date.day()};
}

} // namespace

Sales::Sales(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      startDate_(QDate::currentDate()), endDate_(startDate_),
      date_(new DateRangeField(
          context.navigator, startDate_, endDate_,
          [this](QDate start, QDate end) { _filterItemsByDate(start, end); }, this)),
      list_(new SaleProfessionalListView(this)), panel_(new LoadPanel(list_, this)) {
    setObjectName(QStringLiteral("salesPerProfessionalScreen"));
    auto* column = screenColumn(this);
    // The date field sits in the header, and the panel takes all the remaining height.
    column->addLayout(screenHeader(this, QStringLiteral("VENDAS POR PROFISSIONAL"), {date_}));
    column->addWidget(panel_, 1);

    connect(panel_, &LoadPanel::retryRequested, this, &Sales::_fetchItems);
    connect(list_, &SaleProfessionalListView::detailsRequested, this,
            [this](const core::SalePerProfessional& row) {
                // A missing name opens the modal with an empty title part.
                context_.navigator.push(
                    new DetailsModal(context_, row.payments,
                                     QString::fromStdString(row.professionalName.value_or(""))));
            });
    addShortcuts(this, {
                           {QKeySequence(Qt::Key_F3), [this] { date_->openStart(); }},
                           {QKeySequence(Qt::Key_F5), [this] { _fetchItems(); }},
                       });
    setFocusProxy(list_);
    // The first fetch covers today to today, the range both dates start with.
    _fetchItems();
}

void Sales::_filterItemsByDate(QDate start, QDate end) {
    startDate_ = start;
    endDate_ = end;
    _fetchItems();
}

void Sales::_fetchItems() {
    // The panel switches to its loading display before the request is sent.
    panel_->showLoading();
    context_.api.getSalesPerProfessional(
        dayOf(startDate_), dayOf(endDate_),
        gate_->bind(gate_->next(),
                    [this](core::ApiResult<std::vector<core::SalePerProfessional>> result) {
                        // On failure the error is logged and the panel shows its failure view; the
                        // stored rows and the table stay as they were.
                        if (!result) {
                            core::logLine("reports", "sales per professional failed: " +
                                                         result.error().describe());
                            panel_->showFailure();
                            return;
                        }
                        // The rows are kept in filteredItems_ and the table is refilled from that
                        // copy.
                        filteredItems_ = std::move(*result);
                        list_->setProfessionals(filteredItems_);
                        panel_->showContent();
                    }));
}

} // namespace pdv::app::reports
