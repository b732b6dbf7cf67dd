/*
 * Loads the day's entries for startDate_, which starts at today. The entries appear in
 * EntriesListView inside a LoadPanel, and can be saved as CSV. The date field, F5 and the panel's
 * retry all go through _fetchItems, whose answer is bound to a ticket from gate_. A separate gate,
 * details_, serves opening a sale's details from a row. The export button is enabled only while no
 * request is pending and the panel shows content.
 */
#include "app/views/finances/entry.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/csv_export.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/finances/entries_list_view.h"
#include "app/views/finances/filter_date.h"
#include "app/views/sales_list/sale_details.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/reports/entries_list.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>

namespace pdv::app::finances {

namespace {

// Only the calendar day is filled in; the request is for one whole day.
core::DateTime dayOf(QDate date) {
    return core::DateTime{.year = date.year(), .month = date.month(), .day = date.day()};
}

} // namespace

Entry::Entry(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      details_(new RequestGate(this)), startDate_(QDate::currentDate()),
      date_(new FilterDate(
          context.navigator, startDate_,
          [this](QDate start, QDate end) { _filterItemsByDate(start, end); }, this)),
      export_(outlinedButton(QStringLiteral("Exportar CSV"),
                             QStringLiteral("Salvar os lançamentos do dia numa planilha (F6)"),
                             this)),
      list_(new EntriesListView(this)), panel_(new LoadPanel(list_, this)) {
    setObjectName(QStringLiteral("entriesScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("LANÇAMENTOS"), {export_, date_}));
    export_->setIcon(icons::icon(Icon::FileDownload, theme::primary, 20));
    column->addWidget(panel_, 1);

    connect(panel_, &LoadPanel::retryRequested, this, &Entry::_fetchItems);
    connect(export_, &QPushButton::clicked, this, &Entry::exportCsv);
    connect(list_, &EntriesListView::saleRequested, this,
            [this](std::int64_t saleId) { openSaleDetails(context_, *details_, saleId); });
    addShortcuts(this, {
                           {QKeySequence(Qt::Key_F3), [this] { date_->open(); }},
                           {QKeySequence(Qt::Key_F5), [this] { _fetchItems(); }},
                           {QKeySequence(Qt::Key_F6), [this] { exportCsv(); }},
                       });
    setFocusProxy(list_);
    _fetchItems();
}

// The end date is ignored. FilterDate reports the same day as start and end.
void Entry::_filterItemsByDate(QDate start, QDate) {
    startDate_ = start;
    _fetchItems();
}

void Entry::_fetchItems() {
    // Loading puts the panel out of its Content state, so the updateExport call after sending
    // turns the export off until an answer arrives.
    panel_->showLoading();
    context_.api.getEntriesIndex(
        dayOf(startDate_),
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Entries>> result) {
            if (!result) {
                core::logLine("reports", "entries failed: " + result.error().describe());
                // filteredItems_ keeps the previous day's entries, but the panel hides them and
                // export stays off.
                panel_->showFailure();
                updateExport();
                return;
            }
            filteredItems_ = std::move(*result);
            list_->setEntries(filteredItems_,
                              context_.session.readInt(core::session_keys::cashierID));
            panel_->showContent();
            updateExport();
        }));
    updateExport();
}

void Entry::updateExport() {
    // Both conditions are needed. A failed fetch leaves the gate idle but the panel out of
    // Content.
    export_->setEnabled(!gate_->isBusy() && panel_->state() == LoadPanel::State::Content);
}

void Entry::exportCsv() {
    // The F6 shortcut reaches here even when the button is disabled. This check keeps it to the
    // same rule.
    if (!export_->isEnabled())
        return;
    pdv::app::exportCsv(
        context_, this,
        QStringLiteral("lancamentos-%1.csv").arg(startDate_.toString(QStringLiteral("yyyy-MM-dd"))),
        core::entriesCsv(list_->model()->shownEntries(), list_->model()->openCashier()));
}

} // namespace pdv::app::finances
