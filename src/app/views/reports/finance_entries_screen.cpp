/*
 * Lists the finance entries of one chosen day and keeps the load state, the table and the export
 * button consistent. Choosing a day sets `startDate_` and calls `reload`, which shows the loading
 * look and asks `ReportsController` for that day through `gate_`. The answer either shows the
 * failure or fills `filteredItems_` and the list. `updateExport` runs on each change so that the
 * CSV is only offered when finished content is on screen. Sale requests from the list open through
 * a second gate, `details_`.
 */
#include "app/views/reports/finance_entries_screen.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/csv_export.h"
#include "app/components/day_field.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/reports_controller.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/reports/finance_entries_list_view.h"
#include "app/views/reports/sale_details.h"
#include "core/log.h"
#include "core/reports/entries_list.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>

namespace pdv::app::reports {

namespace {

// Only year, month and day are set; the other fields keep their defaults, so the request names a
// whole day.
core::DateTime entriesDayOf(QDate date) {
    return core::DateTime{.year = date.year(), .month = date.month(), .day = date.day()};
}

} // namespace

// Two gates keep the entries loads and the sale-details requests apart, so a newer request of one
// kind does not drop a pending answer of the other.
FinanceEntriesScreen::FinanceEntriesScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      details_(new RequestGate(this)), startDate_(QDate::currentDate()),
      date_(new DayField(
          context.navigator, QStringLiteral("Data do Lançamento"),
          QStringLiteral("Escolher o dia (F3)"), startDate_, QDate(2000, 1, 1),
          [] { return QDate(2100, 1, 1); }, [this](QDate day) { showDay(day); }, this)),
      export_(outlinedButton(QStringLiteral("Exportar CSV"),
                             QStringLiteral("Salvar os lançamentos do dia numa planilha (F6)"),
                             this)),
      list_(new FinanceEntriesListView(this)), panel_(new LoadPanel(list_, this)) {
    setObjectName(QStringLiteral("entriesScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("LANÇAMENTOS"), {export_, date_}));
    export_->setIcon(icons::icon(Icon::FileDownload, theme::primary, 20));
    column->addWidget(panel_, 1);

    connect(panel_, &LoadPanel::retryRequested, this, &FinanceEntriesScreen::reload);
    connect(export_, &QPushButton::clicked, this, &FinanceEntriesScreen::exportCsv);
    connect(list_, &FinanceEntriesListView::saleRequested, this,
            [this](std::int64_t saleId) { openSaleDetails(context_, *details_, saleId); });
    bindKeys(this, {
                       {QKeySequence(Qt::Key_F3), [this] { date_->open(); }},
                       {QKeySequence(Qt::Key_F5), [this] { reload(); }},
                       {QKeySequence(Qt::Key_F6), [this] { exportCsv(); }},
                   });
    setFocusProxy(list_);
    reload();
}

void FinanceEntriesScreen::showDay(QDate day) {
    startDate_ = day;
    reload();
}

void FinanceEntriesScreen::reload() {
    // The answer is bound to a new ticket from the gate, so an older load that finishes late is
    // not passed on.
    panel_->showLoading();
    ReportsController(context_).entries(
        entriesDayOf(startDate_),
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::FinanceEntry>> result) {
            // On failure the table keeps whatever it showed before, but the panel covers it with
            // the failure state.
            if (!result) {
                core::logLine("reports", "entries failed: " + result.error().describe());
                panel_->showFailure();
                updateExport();
                return;
            }
            filteredItems_ = std::move(*result);
            // The register id is read when the answer arrives, not when the request was sent.
            list_->setEntries(filteredItems_, ReportsController(context_).openRegisterId());
            panel_->showContent();
            updateExport();
        }));
    // Runs while the request is pending, when the gate is busy, so export is disabled during
    // loading.
    updateExport();
}

void FinanceEntriesScreen::updateExport() {
    // Export needs both an idle gate and the content state, which rules out the loading and
    // failure looks.
    export_->setEnabled(!gate_->isBusy() && panel_->state() == LoadPanel::State::Content);
}

void FinanceEntriesScreen::exportCsv() {
    // The F6 shortcut reaches this method directly, so the button's enabled state is checked here
    // as well.
    if (!export_->isEnabled())
        return;
    // The rows come from the model's shown entries, so the CSV has the same order as the table.
    // The file name carries the day as yyyy-MM-dd.
    pdv::app::exportCsv(
        context_, this,
        QStringLiteral("lancamentos-%1.csv").arg(startDate_.toString(QStringLiteral("yyyy-MM-dd"))),
        core::entriesCsv(list_->model()->shownEntries(), list_->model()->openCashier()));
}

} // namespace pdv::app::reports
