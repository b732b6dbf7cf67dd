/*
 * Modal listing the amount for each payment method of one professional. The payments come with the
 * constructor, while the method list is fetched with getPayment each time load runs;
 * core::paymentMethodLines joins the two into the rows. A LoadPanel shows loading, a failure with
 * retry, or the table, and a retry calls load again.
 */
#include "app/views/reports/details_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/tables/paged_table.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app::reports {

namespace {

using Line = core::PaymentMethodLine;

// Two columns: the method name, and its amount as a money column that takes an optional value.
std::vector<RecordColumn<Line>> lineColumns() {
    return {
        RecordColumn<Line>{QStringLiteral("Método de Pagamento"),
                           [](const Line& line) { return QString::fromStdString(line.name); }},
        RecordColumn<Line>::money(
            QStringLiteral("Valor"),
            [](const Line& line) -> std::optional<double> { return line.amount; }),
    };
}

} // namespace

DetailsModal::DetailsModal(AppContext& context, core::Json payments,
                           const QString& professionalName, QWidget* parent)
    : Dialog(parent), context_(context), payments_(std::move(payments)),
      gate_(new RequestGate(this)),
      title_(new QLabel(QStringLiteral("Métodos de Pagamentos \n") + professionalName, this)),
      model_(new RecordTableModel<Line>(lineColumns(), this)), view_(new QTableView(this)),
      panel_(new LoadPanel(view_, this)), close_(new QPushButton(QStringLiteral("Fechar"), this)) {
    setMinimumSize(480, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    view_->setModel(model_);
    styleTableView(view_);
    padCells(view_);
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(panel_, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral("QPushButton { background: #E0E4E7; color: #1F2A30; "
                                         "border: none; border-radius: 6px; min-height: 40px; "
                                         "padding: 0 20px; font-weight: bold; }"
                                         "QPushButton:hover { background: #D0D6DA; }"));
    // As the default button, "Fechar" takes Enter.
    close_->setDefault(true);
    actions->addWidget(close_);
    layout->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // A retry repeats the whole fetch.
    connect(panel_, &LoadPanel::retryRequested, this, &DetailsModal::load);
    setFocusProxy(close_);
    // Loading starts as soon as the modal is built.
    load();
}

QString DetailsModal::title() const {
    return title_->text();
}

void DetailsModal::load() {
    panel_->showLoading();
    context_.api.getPayment(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Payment>> result) {
            // On failure the error is logged and the panel shows the failure state; the rows
            // already in the model are kept.
            if (!result) {
                core::logLine("reports", "payment methods failed: " + result.error().describe());
                panel_->showFailure();
                return;
            }
            // The fetched methods are kept in paymentMethods_ and joined with the stored payments
            // to build the rows.
            paymentMethods_ = std::move(*result);
            model_->setRecords(core::paymentMethodLines(payments_, paymentMethods_));
            panel_->showContent();
        }));
}

} // namespace pdv::app::reports
