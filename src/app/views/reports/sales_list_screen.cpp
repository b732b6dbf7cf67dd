/*
 * Lists one day's sales, optionally for a single seller, with an hour chart under the table. Three
 * RequestGates separate the sales load, the seller list and the sale-details request. Each sales
 * load refills the list and the chart, sets the notice about sales left out, and re-checks whether
 * CSV export is allowed. The seller list fills the combo and keeps the current choice when it can.
 * Cancelling a sale goes through CancelSaleDialog; when the cancel is accepted, all open dialogs
 * are popped, and the list is reloaded in either case.
 */
#include "app/views/reports/sales_list_screen.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/bar_chart.h"
#include "app/components/chart_bars.h"
#include "app/components/csv_export.h"
#include "app/components/day_field.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/reports_controller.h"
#include "app/navigation/dialog.h"
#include "app/navigation/navigator.h"
#include "app/navigation/route.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/register/cancel_sale_dialog.h"
#include "app/views/register/sale_actions.h"
#include "app/views/reports/sale_details.h"
#include "app/views/reports/sales_list_view.h"
#include "core/log.h"
#include "core/reports/chart_series.h"
#include "core/reports/sales_list.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "core/shell/dialog_subject.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace pdv::app::reports {

namespace {

// The table and, under it, the day in hours.
QWidget* salesWithHours(QWidget* table, BarChart* hours) {
    // The table takes all spare height, and the hour chart sits under it at a fixed 170 pixels.
    auto* both = new QWidget;
    auto* column = new QVBoxLayout(both);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(table, 1);
    hours->setFixedHeight(170);
    column->addWidget(hours);
    return both;
}

} // namespace

SalesListScreen::SalesListScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), salesGate_(new RequestGate(this)),
      sellersGate_(new RequestGate(this)), details_(new RequestGate(this)),
      date_(QDate::currentDate()), seller_(new QComboBox(this)),
      // Days from 1 January 2000 up to today, so no future day can be picked.
      dateField_(new DayField(
          context.navigator, QStringLiteral("Data de Venda"), QStringLiteral("Escolher o dia (F3)"),
          date_, QDate(2000, 1, 1), [] { return QDate::currentDate(); },
          [this](QDate day) { setDate(day); }, this)),
      newButton_(outlinedButton(QStringLiteral("Nova"), QStringLiteral("Nova venda (F2)"), this)),
      export_(outlinedButton(QStringLiteral("Exportar CSV"),
                             QStringLiteral("Salvar as vendas do filtro numa planilha (F6)"),
                             this)),
      notice_(new QLabel(this)), list_(new SalesListView(this)),
      hours_(new BarChart(BarChart::Shape::Columns, QStringLiteral("Vendas por hora"))),
      panel_(new LoadPanel(salesWithHours(list_, hours_), this)) {
    hours_->setObjectName(QStringLiteral("hoursChart"));
    // The chart and the panel each get their own empty text.
    hours_->setEmptyText(QStringLiteral("Nenhuma venda neste dia"));
    panel_->setEmptyText(QStringLiteral("Nenhuma venda neste dia."));
    setObjectName(QStringLiteral("salesListScreen"));
    seller_->setPlaceholderText(QStringLiteral("Profissional"));
    seller_->setToolTip(QStringLiteral("Profissional (F4)"));
    seller_->setMinimumHeight(44);
    seller_->setMinimumWidth(220);
    // The "none" data marks "all sellers" at index 0. loadProfessionals keeps this item and
    // replaces all the others.
    seller_->addItem(QStringLiteral("Todos os Vendedores"), QStringLiteral("none"));
    seller_->setCurrentIndex(0);
    export_->setIcon(icons::icon(Icon::FileDownload, theme::primary, 20));

    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("VENDAS"), {seller_, dateField_}));
    auto* actions = new QHBoxLayout;
    actions->addWidget(newButton_);
    actions->addStretch(1);
    // The notice stays hidden until a load finds sales left out.
    notice_->setProperty("role", "muted");
    notice_->hide();
    actions->addWidget(notice_);
    actions->addWidget(export_);
    column->addLayout(actions);
    column->addWidget(panel_, 1);

    // activated fires only when the user picks an item, so the setCurrentIndex in
    // loadProfessionals does not trigger a reload. Any data other than "none" is read as a numeric
    // seller id.
    connect(seller_, &QComboBox::activated, this, [this](int index) {
        const QString value = seller_->itemData(index).toString();
        setSeller(value == QStringLiteral("none")
                      ? std::nullopt
                      : std::optional<std::int64_t>(value.toLongLong()));
    });
    connect(newButton_, &QPushButton::clicked, this, &SalesListScreen::openNewSale);
    connect(export_, &QPushButton::clicked, this, &SalesListScreen::exportCsv);
    // Retry always reloads the sales, and reloads the sellers only while they have never loaded.
    connect(panel_, &LoadPanel::retryRequested, this, [this] {
        loadSales();
        if (!sellersLoaded_)
            loadProfessionals();
    });
    connect(list_, &SalesListView::detailsRequested, this,
            [this](std::int64_t saleId) { openSaleDetails(context_, *details_, saleId); });
    connect(list_, &SalesListView::cancelRequested, this, &SalesListScreen::askCancel);
    connect(list_, &SalesListView::emailRequested, this,
            [this](std::int64_t saleId) { sale_actions::openEmail(context_, saleId); });
    bindKeys(this, {
                       {QKeySequence(Qt::Key_F2), [this] { openNewSale(); }},
                       {QKeySequence(Qt::Key_F3), [this] { dateField_->open(); }},
                       {QKeySequence(Qt::Key_F4),
                        [this] {
                            seller_->setFocus();
                            seller_->showPopup();
                        }},
                       {QKeySequence(Qt::Key_F5), [this] { loadSales(); }},
                       {QKeySequence(Qt::Key_F6), [this] { exportCsv(); }},
                   });
    setFocusProxy(list_);
    // Export is evaluated before any load, so the button starts out matching the panel's state.
    updateExport();
    loadSales();
    // Sellers load in parallel with the sales and do not affect the table.
    loadProfessionals();
}

void SalesListScreen::setDate(QDate day) {
    // Each filter change refetches using both the new day and the current seller.
    date_ = day;
    loadSales();
}

void SalesListScreen::setSeller(std::optional<std::int64_t> sellerId) {
    sellerId_ = sellerId;
    loadSales();
}

void SalesListScreen::loadSales() {
    panel_->showLoading();
    // Only the calendar day is set; the other DateTime fields keep their defaults.
    const core::DateTime day{.year = date_.year(), .month = date_.month(), .day = date_.day()};
    ReportsController(context_).sales(
        day, sellerId_,
        salesGate_->bind(salesGate_->next(), [this](
                                                 core::ApiResult<std::vector<core::Sale>> result) {
            // On failure the notice is hidden and export is re-checked; the panel no longer shows
            // content, so export goes off.
            if (!result) {
                core::logLine("reports", "sales failed: " + result.error().describe());
                panel_->showFailure();
                notice_->hide();
                updateExport();
                return;
            }
            // The count is taken before the result is moved into the list.
            const auto shown = std::int64_t(result->size());
            list_->setSales(std::move(*result), ReportsController(context_).openRegisterId());
            // The chart reads the model's records, because the result was moved into the list on
            // the line above.
            hours_->setBars(hourChartBars(core::hourColumns(list_->model()->records())));
            // The session's total is compared with the number shown, and the notice appears only
            // when some sales are left out.
            const auto leftOut =
                core::salesLeftOut(shown, context_.session.readInt(core::session_keys::totalSales));
            notice_->setText(QStringLiteral("Mostrando as primeiras %1 vendas; %2 não aparecem "
                                            "nesta lista.")
                                 .arg(shown)
                                 .arg(leftOut));
            notice_->setVisible(leftOut > 0);
            panel_->showContent();
            updateExport();
        }));
    // Export is re-checked right after the request is sent, while the panel shows its loading
    // display.
    updateExport();
}

void SalesListScreen::loadProfessionals() {
    ReportsController(context_).professionals(sellersGate_->bind(
        sellersGate_->next(), [this](core::ApiResult<std::vector<core::Professional>> result) {
            if (!result) {
                core::logLine("reports", "sellers failed: " + result.error().describe());
                context_.navigator.showMessage(
                    QStringLiteral("Não foi possível carregar os vendedores. Tente novamente "
                                   "(F5)."));
                return;
            }
            // Set only on success, so the panel's retry keeps reloading the sellers until one load
            // succeeds.
            sellersLoaded_ = true;
            professionals_ = std::move(*result);
            // The chosen seller's data is saved before every item except "all sellers" is removed.
            // Professionals without an id are skipped.
            const QVariant chosen = seller_->currentData();
            while (seller_->count() > 1)
                seller_->removeItem(1);
            for (const auto& professional : professionals_) {
                if (!professional.id)
                    continue;
                seller_->addItem(QString::fromStdString(professional.name.value_or("")),
                                 QString::number(*professional.id));
            }
            const int keep = seller_->findData(chosen);
            // If the chosen seller is no longer listed, for example id 42 is gone, the combo falls
            // back to index 0; sellerId_ is left unchanged.
            seller_->setCurrentIndex(keep >= 0 ? keep : 0);
        }));
}

// Returns what the table holds now, which is also what export writes.
const std::vector<core::Sale>& SalesListScreen::filteredSales() const {
    return list_->model()->records();
}

void SalesListScreen::reloadAfterCancel() {
    loadSales();
}

void SalesListScreen::updateExport() {
    // Export needs both: no sales request in flight and the panel showing content.
    const bool ready = !salesGate_->isBusy() && panel_->state() == LoadPanel::State::Content;
    export_->setEnabled(ready);
}

void SalesListScreen::exportCsv() {
    // F6 calls this directly, so the check keeps the key from exporting while the button is
    // disabled.
    if (!export_->isEnabled())
        return;
    pdv::app::exportCsv(
        context_, this,
        QStringLiteral("vendas-%1.csv").arg(date_.toString(QStringLiteral("yyyy-MM-dd"))),
        core::salesCsv(list_->model()->records()));
}

void SalesListScreen::openNewSale() {
    // History::Keep goes with the route change to the new-sale screen.
    context_.navigator.open(Route::home(core::ShellPosition::NewSale), History::Keep);
}

void SalesListScreen::askCancel(const core::Sale& sale) {
    auto* dialog = new CancelSaleDialog(QString::fromStdString(core::saleSubjectText(sale)));
    // Locked until the backend answers; a refusal leaves it open with the reason typed.
    connect(dialog, &CancelSaleDialog::confirmed, this,
            [this, dialog = QPointer<CancelSaleDialog>(dialog), sale](const QString& reason) {
                // The dialog may already be closed when the confirmation is handled.
                if (!dialog)
                    return;
                // The dialog stays busy until the cancel request answers.
                dialog->setBusy(true);
                sale_actions::cancelSale(
                    context_, sale, reason, guarded(this, [this, dialog](bool accepted) {
                        // The dialog may have closed while the cancel request was pending.
                        if (dialog)
                            dialog->setBusy(false);
                        if (accepted) {
                            Navigator& navigator = context_.navigator;
                            // Pops dialogs while any remain, stopping early if a pop fails so the
                            // loop cannot spin forever.
                            while (navigator.dialogCount() > 0 && navigator.pop()) {
                            }
                        }
                        // The list reloads whether the cancel was accepted or refused.
                        reloadAfterCancel();
                    }));
            });
    // The dialog is pushed only after its confirm handler is connected.
    context_.navigator.push(dialog);
}

} // namespace pdv::app::reports
