/*
 * Shows how much of one professional's payments went to each payment method in a two-column table.
 * The payments JSON is kept as given. On opening, `load` asks `ReportsController` for the payment
 * methods through a `LoadedList` that drives the panel's loading and failure looks. When they
 * arrive, `paymentMethodLines` combines them with the stored payments into the table's rows.
 */
#include "app/views/reports/professional_payments_dialog.h"

#include "app/application/app_context.h"
#include "app/async/loaded_list.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/reports_controller.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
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

// Two columns: the method's name and its amount in money format.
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

// The newline in the title puts the professional's name on a second, centred line.
ProfessionalPaymentsDialog::ProfessionalPaymentsDialog(AppContext& context, core::Json payments,
                                                       const QString& professionalName,
                                                       QWidget* parent)
    : Dialog(parent), context_(context), payments_(std::move(payments)),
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
    // The method name takes the spare width, and the amount column sizes to its text.
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(panel_, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(theme::sheet("QPushButton { background: {divider}; color: {text}; "
                                       "border: none; border-radius: 6px; min-height: 40px; "
                                       "padding: 0 20px; font-weight: bold; }"
                                       "QPushButton:hover { background: {pressedGrey}; }"));
    // Makes Enter close the dialog, along with the focus proxy set below.
    close_->setDefault(true);
    actions->addWidget(close_);
    layout->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // Must exist before `load()` runs at the end of the constructor, because `load` calls it.
    // "reports" and "payment methods" are the labels it is given.
    loader_ = new LoadedList(panel_, "reports", "payment methods", this);
    setFocusProxy(close_);
    load();
}

QString ProfessionalPaymentsDialog::title() const {
    return title_->text();
}

// The first function starts the request and hands it the answer callback; the second runs only on
// a successful answer.
void ProfessionalPaymentsDialog::load() {
    loader_->load<std::vector<core::PaymentMethod>>(
        [this](auto answer) { ReportsController(context_).paymentMethods(std::move(answer)); },
        [this](std::vector<core::PaymentMethod> methods) {
            paymentMethods_ = std::move(methods);
            // Rows are rebuilt from the stored payments each time methods arrive, so a reload
            // replaces the table rather than adding to it.
            model_->setRecords(core::paymentMethodLines(payments_, paymentMethods_));
        });
}

} // namespace pdv::app::reports
