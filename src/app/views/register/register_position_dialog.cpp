/*
 * Loads and shows the open register's position. It is also where the cash actions start. reload
 * runs two requests in a chain, both wrapped by the RequestGate: first it asks which register is
 * open, then it asks for that register's position. showPosition stores the position and check,
 * rebuilds the rows from core::cashier::positionRows, adds a payment-method bar chart and enables
 * the actions. The action methods read the stored position_ and check_ and push child dialogs on
 * the navigator. The actions stay disabled from construction until a position is shown, and each
 * reload disables them again.
 */
#include "app/views/register/register_position_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/bar_chart.h"
#include "app/components/chart_bars.h"
#include "app/components/dialog_parts.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/register/close_register_dialog.h"
#include "app/views/register/closing_report_job.h"
#include "app/views/register/opening_amount_dialog.h"
#include "app/views/register/register_entries_dialog.h"
#include "app/views/register/register_sales_dialog.h"
#include "core/log.h"
#include "core/register/cash_texts.h"
#include "core/register/expected_cash.h"
#include "core/register/position_view.h"
#include "core/reports/chart_series.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

using Look = core::cashier::PositionRow::Look;

// Expense and withdrawal values use the danger colour and top-ups the success colour. All other
// looks use the normal text colour.
QColor valueColour(Look look) {
    switch (look) {
    case Look::Expense:
    case Look::Withdrawal:
        return theme::danger;
    case Look::TopUp:
        return theme::success;
    default:
        return theme::text;
    }
}

// Builds the horizontal rule placed between rows. theme::sheet fills in the {divider} colour.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(theme::sheet("color: {divider};"));
    return line;
}

} // namespace

// A shared constructor that builds the whole UI but loads nothing. The unnamed int only tells it
// apart from the public overloads, which delegate to it and then either reload or show the data
// they were given.
RegisterPositionDialog::RegisterPositionDialog(AppContext& context, int, QWidget* parent)
    : Dialog(parent), context_(context), controller_(RegisterController::shared(context)),
      gate_(new RequestGate(this)), panel_(new LoadPanel(new QScrollArea, this)),
      rows_(new QWidget), rowsLayout_(new QVBoxLayout(rows_)),
      entries_(kit::button(QStringLiteral("LANÇAMENTOS"), kit::Tone::Outlined, this)),
      sales_(kit::button(QStringLiteral("VENDAS"), kit::Tone::Outlined, this)),
      print_(kit::button(QStringLiteral("IMPRIMIR"), kit::Tone::Outlined, this)),
      closeCashier_(kit::button(QStringLiteral("FECHAR CAIXA"), kit::Tone::Success, this)),
      close_(kit::button(QStringLiteral("FECHAR"), kit::Tone::Text, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(QStringLiteral("POSIÇÃO ATUAL DO CAIXA"), this));
    // The cast holds because panel_ was built around a new QScrollArea in the initializer list.
    auto* scroll = static_cast<QScrollArea*>(panel_->content());
    // Makes rows_ follow the viewport's width, so values align at the right edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows_);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    rows_->setAutoFillBackground(false);
    rowsLayout_->setContentsMargins(0, 0, 8, 0);
    rowsLayout_->setSpacing(0);
    layout->addWidget(panel_, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(entries_);
    actions->addWidget(sales_);
    actions->addWidget(print_);
    actions->addStretch(1);
    actions->addWidget(closeCashier_);
    actions->addWidget(close_);
    layout->addLayout(actions);
    print_->setIcon(icons::icon(Icon::Print, theme::primary, 18));
    print_->setToolTip(QStringLiteral("Imprimir o relatório do caixa"));
    connect(entries_, &QPushButton::clicked, this, &RegisterPositionDialog::openEntries);
    connect(sales_, &QPushButton::clicked, this, &RegisterPositionDialog::openSales);
    connect(print_, &QPushButton::clicked, this, &RegisterPositionDialog::printReport);
    connect(closeCashier_, &QPushButton::clicked, this, &RegisterPositionDialog::openClose);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(panel_, &LoadPanel::retryRequested, this, &RegisterPositionDialog::reload);
    // F2 has no button bound to it, because the opening-amount row is rebuilt on every
    // showPosition. openEdit checks its own state.
    bindKey(this, Qt::Key_F2, [this] { openEdit(); });
    bindKey(
        this, Qt::Key_F3, [this] { openEntries(); }, entries_);
    bindKey(
        this, Qt::Key_F4, [this] { openSales(); }, sales_);
    bindKey(
        this, Qt::Key_F6, [this] { printReport(); }, print_);
    bindKey(
        this, Qt::Key_F10, [this] { openClose(); }, closeCashier_);
    close_->setToolTip(QStringLiteral("Esc"));
    // Stays disabled until showPosition runs, so no action can run before position_ and check_
    // exist.
    setActionsEnabled(false);
    // An entry recorded from here (an expense from the entries list) changes the figures: once a
    // write has ended, the position shown is loaded again.
    connect(controller_.get(), &RegisterController::changed, this, [this] {
        // Reloads only after a position has been shown, and only when the controller has no
        // request in progress.
        if (position_ && !controller_->isLoading())
            reload();
    });
}

RegisterPositionDialog::RegisterPositionDialog(AppContext& context, QWidget* parent)
    : RegisterPositionDialog(context, 0, parent) {
    reload();
}

RegisterPositionDialog::RegisterPositionDialog(AppContext& context,
                                               std::vector<core::RegisterPosition> positionCheck,
                                               std::vector<core::CheckCashier> cashierSale,
                                               QWidget* parent)
    : RegisterPositionDialog(context, 0, parent) {
    // Either list being empty shows the "Nenhum caixa aberto." failure. Otherwise only the first
    // element of each list is used.
    if (positionCheck.empty() || cashierSale.empty()) {
        panel_->showFailure(noneOpenText);
        return;
    }
    showPosition(positionCheck.front(), cashierSale.front());
}

void RegisterPositionDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    kit::fitToWindow(this, QSize(620, 620));
}

void RegisterPositionDialog::reload() {
    // Shows the loading look and disables the actions until the chain succeeds or fails.
    panel_->showLoading();
    setActionsEnabled(false);
    controller_->openRegisterCheck(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::CheckCashier>> answer) {
            // A failed request or an empty answer shows the generic failure with retry. Only a
            // failed request is logged, because an empty list carries no error.
            if (!answer || answer->empty()) {
                if (!answer)
                    core::logLine("cashier",
                                  "position: check failed: " + answer.error().describe());
                panel_->showFailure();
                return;
            }
            const core::CheckCashier check = answer->front();
            // A missing id is treated as the noneOpen value. Both a missing id and noneOpen show
            // the "no register open" text rather than the generic failure.
            if (check.id.value_or(core::CheckCashier::noneOpen) == core::CheckCashier::noneOpen) {
                panel_->showFailure(noneOpenText);
                return;
            }
            // The check is captured by value, so showPosition gets the same check that gave this
            // id.
            controller_->position(
                *check.id,
                gate_->bind(
                    gate_->next(),
                    [this, check](core::ApiResult<std::vector<core::RegisterPosition>> got) {
                        if (!got || got->empty()) {
                            if (!got)
                                core::logLine("cashier",
                                              "position not loaded: " + got.error().describe());
                            panel_->showFailure();
                            return;
                        }
                        showPosition(got->front(), check);
                    }));
        }));
}

void RegisterPositionDialog::clearRows() {
    // Empties the layout item by item. Widgets are deleted later through the event loop, while the
    // layout items are deleted now. Spacing and stretch items have no widget, so only the item
    // itself is freed.
    while (auto* item = rowsLayout_->takeAt(0)) {
        if (auto* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // Cleared because the widgets these pointers name are about to be deleted. startAmountRow()
    // and methodsChart() then return null until the rows are rebuilt.
    startRow_ = nullptr;
    methods_ = nullptr;
    shown_.clear();
}

void RegisterPositionDialog::showPosition(const core::RegisterPosition& position,
                                          const core::CheckCashier& check) {
    // Stored before the rows are built. openEdit, openEntries, openSales, openClose and
    // printReport check these values before doing anything.
    position_ = position;
    check_ = check;
    clearRows();
    // Adds a divider before every row except the first, so n rows get n - 1 dividers.
    bool first = true;
    for (const auto& row : core::cashier::positionRows(position, check)) {
        if (!first)
            rowsLayout_->addWidget(divider(rows_));
        first = false;
        const QString label = kit::fromStd(row.label);
        const QString value = kit::fromStd(row.value);
        shown_.append({label, value});
        QWidget* line;
        // The opening-amount row is a flat button, so a click or keyboard focus opens the edit
        // dialog. F2 opens the same dialog.
        if (row.look == Look::StartAmount) {
            auto* button = new QPushButton(rows_);
            button->setObjectName(QStringLiteral("startAmountRow"));
            button->setCursor(Qt::PointingHandCursor);
            button->setToolTip(QStringLiteral("Alterar o valor de abertura (F2)"));
            button->setStyleSheet(theme::sheet(
                "#startAmountRow { border: none; background: transparent; text-align: left; }"
                "#startAmountRow:hover, #startAmountRow:focus { background: {hoverTint}; }"));
            connect(button, &QPushButton::clicked, this, &RegisterPositionDialog::openEdit);
            startRow_ = button;
            line = button;
        } else {
            line = new QWidget(rows_);
        }
        line->setMinimumHeight(40);
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(8, 4, 8, 4);
        auto* name = new QLabel(label, line);
        auto* amount = new QLabel(value, line);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The labels ignore the mouse, so a click on the text reaches the row button underneath.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        amount->setAttribute(Qt::WA_TransparentForMouseEvents);
        QString look =
            QStringLiteral("font-size: 11pt; color: %1;").arg(valueColour(row.look).name());
        amount->setStyleSheet(look);
        // Closing and ExpectedCash rows are bold in both label and value. The value keeps its
        // colour, and bold is added to it.
        const bool strong = row.look == Look::Closing || row.look == Look::ExpectedCash;
        name->setStyleSheet(strong ? QStringLiteral("font-size: 11pt; font-weight: bold;")
                                   : QStringLiteral("font-size: 11pt;"));
        if (strong)
            amount->setStyleSheet(look + QStringLiteral(" font-weight: bold;"));
        cells->addWidget(name, 1);
        cells->addWidget(amount);
        // Only the opening-amount row gets the edit icon after its value.
        if (row.look == Look::StartAmount) {
            auto* icon = new QLabel(line);
            icon->setPixmap(icons::pixmap(Icon::Edit, theme::accent, 18, devicePixelRatioF()));
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            cells->addWidget(icon);
        }
        rowsLayout_->addWidget(line);
    }
    // Turns each method's total into cents. A method with no total stays nullopt instead of zero.
    std::vector<core::MethodAmount> amounts;
    for (const auto& method : core::cashier::methodTotals(position))
        amounts.push_back(
            {method.name, method.total ? std::optional<core::Cents>(core::centsOf(*method.total))
                                       : std::nullopt});
    // The heading and chart appear only when at least one payment method exists. Otherwise
    // methods_ stays null, as clearRows left it.
    if (!amounts.empty()) {
        rowsLayout_->addSpacing(12);
        auto* heading = new QLabel(QStringLiteral("Formas de pagamento"), rows_);
        heading->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));
        rowsLayout_->addWidget(heading);
        methods_ =
            new BarChart(BarChart::Shape::Split, QStringLiteral("Formas de pagamento"), rows_);
        methods_->setObjectName(QStringLiteral("methodsChart"));
        methods_->setBars(methodChartBars(core::methodShares(amounts)));
        rowsLayout_->addWidget(methods_);
    }
    // The stretch keeps the rows at the top when they take less height than the scroll area.
    rowsLayout_->addStretch(1);
    panel_->showContent();
    setActionsEnabled(true);
}

QList<QPair<QString, QString>> RegisterPositionDialog::rowTexts() const {
    return shown_;
}

void RegisterPositionDialog::setActionsEnabled(bool enabled) {
    for (auto* button : {entries_, sales_, closeCashier_})
        button->setEnabled(enabled);
    // Print also checks printing_, so enabling the actions while a report job runs does not enable
    // a second print.
    print_->setEnabled(enabled && !printing_);
}

void RegisterPositionDialog::openEdit() {
    if (!position_ || !check_)
        return;
    // An opening amount that cannot be read as a number opens the edit dialog with 0.0.
    const double start = core::cashier::numberOf(check_->startAmount).value_or(0.0);
    context_.navigator.push(new OpeningAmountDialog(
        context_, start, check_->id.value_or(core::CheckCashier::noneOpen)));
}

void RegisterPositionDialog::openEntries() {
    if (!check_)
        return;
    // A check without an id passes the noneOpen value as the register id.
    auto* entries =
        new RegisterEntriesDialog(context_, check_->id.value_or(core::CheckCashier::noneOpen));
    // The figures beneath follow what is recorded from the list.
    connect(entries, &RegisterEntriesDialog::entryRecorded, this, &RegisterPositionDialog::reload);
    context_.navigator.push(entries);
}

void RegisterPositionDialog::openSales() {
    if (!check_)
        return;
    context_.navigator.push(
        new RegisterSalesDialog(context_, check_->id.value_or(core::CheckCashier::noneOpen)));
}

void RegisterPositionDialog::openClose() {
    if (!position_)
        return;
    // A position without a closing amount shows a warning instead of the close dialog.
    const auto closing = core::cashier::closingAmount(*position_);
    if (!closing) {
        showWarning(context_.navigator,
                    QStringLiteral("O valor de fechamento não veio do servidor. Atualize a "
                                   "posição do caixa antes de fechá-lo."));
        return;
    }
    auto* close = new CloseRegisterDialog(context_, *closing);
    // The close dialog receives the closing amount and, separately, the expected cash computed
    // from the same position.
    close->setExpectedCash(core::cashier::expectedCash(*position_));
    context_.navigator.push(close);
}

void RegisterPositionDialog::printReport() {
    // Does nothing when no position is shown or a job is already running. This blocks a second
    // start from F6 while a print is in progress.
    if (!position_ || printing_)
        return;
    printing_ = true;
    print_->setEnabled(false);
    auto* job = ClosingReportJob::start(context_, *position_, ClosingReportJob::Show::AtOnce);
    connect(job, &ClosingReportJob::finished, this, [this] {
        printing_ = false;
        // When the job finishes, print is enabled again only if a position is still stored.
        print_->setEnabled(position_.has_value());
    });
}

} // namespace pdv::app
