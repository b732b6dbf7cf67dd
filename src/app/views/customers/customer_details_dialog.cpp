/*
 * Builds the read-only customer view and fills it from two kinds of request. The constructor lays
 * out six label/value rows and the sales table inside a LoadPanel, shows empty details at once,
 * then calls fetchCustomerDetails. Its answer goes through showDetails into the labels and into
 * the RecordTableModel. After every model reset a magnifier button is built for each row; a click
 * on the button or activation of the row calls openSale, which asks for that sale and pushes a
 * SaleDetailsDialog. detailsGate_ binds each fetch with next(). saleGate_ uses tryBegin, so a sale
 * click that gets no ticket is ignored.
 */
#include "app/views/customers/customer_details_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/initial_focus.h"
#include "app/components/load_panel.h"
#include "app/controllers/customers_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/reports/sale_details_dialog.h"
#include "core/log.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

using Row = core::CustomerSaleRow;

// The columns in display order. The fourth has an empty header and always yields empty text; it is
// the cell that holds the magnifier button set as an index widget.
std::vector<RecordColumn<Row>> saleColumns() {
    using Column = RecordColumn<Row>;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<Column> columns;
    columns.push_back(Column{QStringLiteral("Data"), [](const Row& r) { return toQString(r.date); },
                             left, nullptr});
    columns.push_back(Column{QStringLiteral("Profissional"),
                             [](const Row& r) { return toQString(r.professional); }, left,
                             nullptr});
    columns.push_back(Column{QStringLiteral("Valor"),
                             [](const Row& r) { return toQString(r.value); },
                             Qt::AlignRight | Qt::AlignVCenter, nullptr});
    columns.push_back(Column{QString(), [](const Row&) { return QString(); }, left, nullptr});
    return columns;
}

// Must equal the position of the empty fourth column in saleColumns, which is index 3 counting
// from zero.
constexpr int kSaleButtonColumn = 3;

} // namespace

CustomerDetailsDialog::CustomerDetailsDialog(AppContext& context, std::int64_t customerId,
                                             QWidget* parent)
    : Dialog(parent), context_(context), customerId_(customerId),
      detailsGate_(new RequestGate(this)), saleGate_(new RequestGate(this)), sales_(new QTableView),
      salesModel_(new RecordTableModel<Row>(saleColumns(), this)),
      close_(new QPushButton(QStringLiteral("FECHAR"), this)) {
    const QWidget* window = context.navigator.window();
    // The minimum is 920×520, but 48 px less than the window in each direction when that is
    // smaller. For example, an 800-px-wide window gives a minimum width of 752.
    setMinimumSize(qMin(920, window->width() - 48), qMin(520, window->height() - 48));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Detalhes do Cliente"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The body: two columns, two fifths and three fifths, scrolling when the window is short.
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(24);
    auto* left = new QGridLayout;
    left->setHorizontalSpacing(12);
    left->setVerticalSpacing(10);
    // This order must match the texts array in showDetails, which fills values_ by position.
    const QString labels[] = {
        QStringLiteral("Nome Completo:"), QStringLiteral("CPF:"),
        QStringLiteral("E-mail"),         QStringLiteral("Data de Nascimento"),
        QStringLiteral("Telefone"),       QStringLiteral("Endereço")};
    int row = 0;
    for (const QString& text : labels) {
        auto* label = new QLabel(text, body);
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* value = new QLabel(body);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        left->addWidget(label, row, 0, Qt::AlignTop | Qt::AlignLeft);
        left->addWidget(value, row, 1, Qt::AlignTop);
        // values_ keeps each caption beside its value label so that valueText can find a value by
        // its exact caption, including the colon where the caption has one.
        values_.append({text, value});
        ++row;
    }
    left->setColumnStretch(1, 1);
    // The stretch on the row after the last one keeps the six rows packed at the top.
    left->setRowStretch(row, 1);
    columns->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("ÚLTIMOS ATENDIMENTOS NA UNIDADE"), body);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    right->addWidget(heading);
    sales_->setModel(salesModel_);
    styleTableView(sales_);
    // sales_ is created without a parent in the initializer list and is given one here.
    sales_->setParent(body);
    sales_->setMinimumHeight(220);
    auto* header = sales_->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The button column is fixed at 52 px and "Profissional" takes up the remaining width.
    header->setSectionResizeMode(kSaleButtonColumn, QHeaderView::Fixed);
    header->resizeSection(kSaleButtonColumn, 52);
    right->addWidget(sales_, 1);
    columns->addLayout(right, 3);

    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The dialog's white shows through the scrolling body.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // The LoadPanel wraps the scroll area and switches it between the loading look, a failure
    // message and the content.
    panel_ = new LoadPanel(scroll, this);
    layout->addWidget(panel_, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_->setProperty("role", "outlined");
    close_->setCursor(Qt::PointingHandCursor);
    close_->setToolTip(QStringLiteral("Fechar (Esc)"));
    actions->addWidget(close_);
    layout->addLayout(actions);

    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // "Tentar novamente" in the panel runs the same fetch again.
    connect(panel_, &LoadPanel::retryRequested, this, &CustomerDetailsDialog::fetchCustomerDetails);
    // Index widgets are not model data, so after each reset a button is created again for every
    // row. A row without a saleId gets a disabled button. The lambda captures only the row number,
    // and openSale reads the record again at click time.
    connect(salesModel_, &QAbstractItemModel::modelReset, this, [this] {
        for (int i = 0; i < salesModel_->rowCount(); ++i) {
            auto* button = new QPushButton;
            button->setIcon(icons::icon(Icon::Search, theme::primary, 20));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setToolTip(QStringLiteral("Detalhes da venda"));
            button->setEnabled(salesModel_->recordAt(i)->saleId.has_value());
            connect(button, &QPushButton::clicked, this, [this, i] { openSale(i); });
            sales_->setIndexWidget(salesModel_->index(i, kSaleButtonColumn), button);
        }
    });
    // Activating a row opens the same sale as its button. openSale ignores rows that have no
    // saleId.
    connect(sales_, &QTableView::activated, this,
            [this](const QModelIndex& index) { openSale(index.row()); });

    // Starts from the details read from an empty JSON object, so the labels, the table and
    // details_ all begin blank before any answer arrives.
    showDetails(core::readCustomerDetails(core::Json::object()));
    fetchCustomerDetails();
    focusWhenShown(close_);
}

void CustomerDetailsDialog::fetchCustomerDetails() {
    // The loading look is shown on every call, retries included.
    panel_->showLoading();
    CustomersController::shared(context_)->customerDetails(
        customerId_,
        detailsGate_->bind(detailsGate_->next(), [this](core::ApiResult<core::Json> result) {
            // On failure the error is logged and the panel shows the message. The values shown
            // earlier stay in place under it.
            if (!result) {
                core::logLine("customers", "details not loaded: " + result.error().describe());
                panel_->showFailure(QStringLiteral("Não foi possível carregar os detalhes do "
                                                   "cliente. Verifique a conexão e tente "
                                                   "novamente."));
                return;
            }
            showDetails(core::readCustomerDetails(*result));
            panel_->showContent();
        }));
}

void CustomerDetailsDialog::showDetails(const core::CustomerDetails& details) {
    details_ = details;
    // The order must match the labels array in the constructor. The loop runs over values_, which
    // has one entry per label: six, the same as this array.
    const std::string* texts[] = {&details.name,      &details.taxId, &details.email,
                                  &details.birthdate, &details.phone, &details.address};
    for (int i = 0; i < values_.size(); ++i)
        values_[i].second->setText(toQString(*texts[i]));
    // Replaces the table's records. When this resets the model, the reset handler in the
    // constructor rebuilds the row buttons.
    salesModel_->setRecords(details.sales);
}

QString CustomerDetailsDialog::valueText(const QString& label) const {
    // The first label that matches wins. A caption that is not shown returns an empty string.
    for (const auto& [text, value] : values_)
        if (text == label)
            return value->text();
    return {};
}

QPushButton* CustomerDetailsDialog::saleButton(int row) const {
    // A row out of range, negative included, gives nullptr. qobject_cast also gives nullptr if the
    // cell holds no QPushButton.
    if (row < 0 || row >= salesModel_->rowCount())
        return nullptr;
    return qobject_cast<QPushButton*>(
        sales_->indexWidget(salesModel_->index(row, kSaleButtonColumn)));
}

void CustomerDetailsDialog::openSale(int row) {
    const Row* sale = salesModel_->recordAt(row);
    // Nothing happens when the row has no record or no saleId, or when the dialog has finished.
    if (!sale || !sale->saleId || isFinished())
        return;
    const auto ticket = saleGate_->tryBegin();
    if (!ticket)
        return;
    // The row's button is disabled while its sale loads. It is held through a QPointer because a
    // model reset can delete it before the answer comes back, and a deleted button is then
    // skipped.
    QPushButton* button = saleButton(row);
    if (button)
        button->setEnabled(false);
    CustomersController::shared(context_)->sale(
        *sale->saleId, saleGate_->bind(*ticket, [this, button = QPointer<QPushButton>(button)](
                                                    core::ApiResult<core::Sale> result) {
            if (button)
                button->setEnabled(true);
            // A failed load is logged and shown in an error dialog. Otherwise the sale is moved
            // into a new SaleDetailsDialog pushed on top.
            if (!result) {
                core::logLine("customers", "sale not loaded: " + result.error().describe());
                showErrorDialog(context_.navigator,
                                QStringLiteral("Não foi possível carregar a venda."));
                return;
            }
            context_.navigator.push(new SaleDetailsDialog(context_, std::move(*result)));
        }));
}

} // namespace pdv::app
