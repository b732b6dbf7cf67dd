/*
 * Shows one sale in a dialog: a heading with the id and status badge, the summary groups on the
 * left, and the items and payments tables on the right inside one scroll area. Both tables use
 * `TotalsModel`, whose last row is bold, and take their full height in `showEvent`. The catalogue
 * is fetched in the background so that combo items can show their composition. The buttons print
 * the receipt or run the fiscal action, and each of these closes the dialog by accepting it.
 */
#include "app/views/reports/sale_details_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/badge_delegate.h"
#include "app/components/dialog_parts.h"
#include "app/components/icon_buttons_cell.h"
#include "app/components/row_buttons.h"
#include "app/controllers/application_controller.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/register/sale_actions.h"
#include "app/views/sale/combo_details_dialog.h"
#include "core/log.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

using ItemRow = core::cashier::SaleItemRow;
using PaymentRow = core::cashier::SalePaymentRow;
using kit::fromStd;

constexpr auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// A table model whose last row (the "TOTAL" row) is bold.
template <class Row> class TotalsModel : public RecordTableModel<Row> {
public:
    using RecordTableModel<Row>::RecordTableModel;
    // The font override applies to whatever row is last, so a table with a single row shows that
    // row bold.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.isValid() && index.row() == this->rowCount() - 1) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return RecordTableModel<Row>::data(index, role);
    }
};

// Builds a text column from a string member of the row. The alignment is set only when one is
// given, otherwise the column keeps `RecordColumn`'s default.
template <class Row>
RecordColumn<Row> column(QString title, std::string Row::*member, Qt::Alignment alignment = {}) {
    RecordColumn<Row> c;
    c.title = std::move(title);
    c.text = [member](const Row& row) { return fromStd(row.*member); };
    if (alignment)
        c.alignment = alignment;
    return c;
}

// A table that shows all its rows (the dialog scrolls as a whole).
void fitRows(QTableView* table) {
    // The height is the header plus every row plus 4 px. For a 30 px header and three 28 px rows
    // this gives 118, so no inner scrolling is needed and the outer area scrolls instead.
    int height = table->horizontalHeader()->height() + 4;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QLabel* groupLabel(const QString& text, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Group titles are bold in the muted colour, and values are plain 11 pt text. Both can be
    // selected with the mouse.
    label->setStyleSheet(bold ? theme::sheet("font-weight: bold; color: {mutedText};")
                              : QStringLiteral("font-size: 11pt;"));
    return label;
}

} // namespace

// An empty list falls back to a default `Sale`, which leaves the title as "VENDA " with no number.
SaleDetailsDialog::SaleDetailsDialog(AppContext& context, std::vector<core::Sale> sales,
                                     QWidget* parent)
    : SaleDetailsDialog(context, sales.empty() ? core::Sale{} : std::move(sales.front()), parent) {}

SaleDetailsDialog::SaleDetailsDialog(AppContext& context, core::Sale sale, QWidget* parent)
    : Dialog(parent), context_(context), sale_(std::move(sale)), gate_(new RequestGate(this)),
      title_(new QLabel(this)), badge_(new QLabel(this)),
      itemsModel_(new TotalsModel<ItemRow>(
          {column<ItemRow>(QStringLiteral("Produtos / Serviços"), &ItemRow::name),
           RecordColumn<ItemRow>{QString(), [](const ItemRow&) { return QString(); }},
           column<ItemRow>(QStringLiteral("Valor UN"), &ItemRow::unitPrice, kRight),
           column<ItemRow>(QStringLiteral("QTDE"), &ItemRow::quantity, kRight),
           column<ItemRow>(QStringLiteral("Desconto"), &ItemRow::discount, kRight),
           column<ItemRow>(QStringLiteral("Subtotal"), &ItemRow::subtotal, kRight)},
          this)),
      paymentsModel_(new TotalsModel<PaymentRow>(
          {column<PaymentRow>(QStringLiteral("Pagamentos"), &PaymentRow::name),
           column<PaymentRow>(QStringLiteral("Valor"), &PaymentRow::value, kRight)},
          this)),
      items_(new QTableView(this)), payments_(new QTableView(this)),
      close_(kit::button(QStringLiteral("FECHAR"), kit::Tone::Outlined, this)),
      receipt_(kit::button(QStringLiteral("IMPRIMIR RECIBO"), kit::Tone::Outlined, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);

    auto* heading = new QHBoxLayout;
    heading->addStretch(1);
    // A sale without an id shows "VENDA " with nothing after it.
    title_->setText(QStringLiteral("VENDA ") + (sale_.id ? QString::number(*sale_.id) : QString()));
    title_->setProperty("role", "title");
    heading->addWidget(title_);
    badge_->setText(fromStd(core::cashier::detailsStatusLabel(sale_)));
    styleBadge(badge_);
    heading->addWidget(badge_);
    heading->addStretch(1);
    layout->addLayout(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 8, 0);
    columns->setSpacing(24);

    // Left: the groups.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    // The operators are looked up only for a deleted sale; otherwise the name passed on is empty.
    const std::string canceledBy =
        core::cashier::isDeleted(sale_)
            ? core::cashier::canceledByName(sale_, ApplicationController(context_).getOperators())
            : std::string();
    // The cancellation time is converted to local wall-clock time before `saleSummary` formats it.
    const std::optional<core::DateTime> canceledAt =
        sale_.canceledAt ? std::optional(kit::localWallClock(*sale_.canceledAt)) : std::nullopt;
    bool inCancelBlock = false;
    for (const auto& [label, value] : core::cashier::saleSummary(sale_, canceledBy, canceledAt)) {
        const QString l = fromStd(label);
        summary_.append({l, fromStd(value)});
        const bool cancelGroup = l == QLatin1String("Cancelado Por:") ||
                                 l == QLatin1String("Cancelada em:") ||
                                 l == QLatin1String("Motivo:");
        // The cancellation's groups follow one another without gaps.
        if (!(cancelGroup && inCancelBlock) && left->count() > 0)
            left->addSpacing(10);
        inCancelBlock = cancelGroup;
        left->addWidget(groupLabel(l, true, body));
        left->addWidget(groupLabel(fromStd(value), false, body));
    }
    left->addStretch(1);
    columns->addLayout(left, 1);

    // Right: items, a divider, payments.
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    // The records are set before `RowButtons` is attached, so its factory can already read the
    // items.
    itemsModel_->setRecords(core::cashier::saleItemRows(sale_));
    paymentsModel_->setRecords(core::cashier::salePaymentRows(sale_));
    for (auto* table : {items_, payments_}) {
        kit::styleCashTable(table);
        table->setFocusPolicy(Qt::StrongFocus);
    }
    items_->setModel(itemsModel_);
    payments_->setModel(paymentsModel_);
    // Only combo items get a button, which opens the combo composition for that row.
    new RowButtons(items_, comboColumn, [this](int row) -> QWidget* {
        const ItemRow* item = itemsModel_->recordAt(row);
        if (!item || !item->isCombo)
            return nullptr;
        return iconButtonsCell(
            {{Icon::List, theme::accent, QStringLiteral("comboButton"),
              QStringLiteral("Ver a composição do combo"), true, [this, row] { openCombo(row); }}});
    });
    auto* itemsHeader = items_->horizontalHeader();
    // Column 0 takes the spare width, the combo column stays fixed at `iconSlotWidth + 4`, and the
    // others size to their contents.
    itemsHeader->setStretchLastSection(false);
    itemsHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
    itemsHeader->setSectionResizeMode(0, QHeaderView::Stretch);
    itemsHeader->setSectionResizeMode(comboColumn, QHeaderView::Fixed);
    itemsHeader->resizeSection(comboColumn, iconSlotWidth + 4);
    payments_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    payments_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    payments_->horizontalHeader()->setStretchLastSection(false);
    right->addWidget(items_);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(theme::sheet("color: {divider};"));
    right->addWidget(line);
    right->addWidget(payments_);
    right->addStretch(1);
    columns->addLayout(right, 3);
    layout->addWidget(scroll, 1);

    // Buttons.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    actions->addWidget(close_);
    // The fiscal button and its F9 key exist only when the sale has a fiscal action, so `fiscal_`
    // stays null otherwise.
    const auto fiscal = core::cashier::fiscalAction(sale_);
    if (fiscal != core::cashier::FiscalAction::None) {
        fiscal_ = kit::button(fromStd(core::cashier::fiscalActionCaption(fiscal)),
                              kit::Tone::Outlined, this);
        actions->addWidget(fiscal_);
        connect(fiscal_, &QPushButton::clicked, this, &SaleDetailsDialog::runFiscal);
        kit::addKey(
            this, Qt::Key_F9, [this] { runFiscal(); }, fiscal_);
    }
    actions->addWidget(receipt_);
    layout->addLayout(actions);
    close_->setToolTip(QStringLiteral("Esc"));
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(receipt_, &QPushButton::clicked, this, &SaleDetailsDialog::printReceipt);
    kit::addKey(
        this, Qt::Key_F6, [this] { printReceipt(); }, receipt_);
    setFocusProxy(close_);
    fetchCatalogue();
}

QString SaleDetailsDialog::title() const {
    return title_->text();
}

QString SaleDetailsDialog::badgeText() const {
    return badge_->isHidden() ? QString() : badge_->text();
}

// Runs on each show, once the rows have heights. The tables get their fixed heights before the
// dialog is fitted to the window.
void SaleDetailsDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    fitRows(items_);
    fitRows(payments_);
    kit::fitToWindow(this, QSize(1180, 700));
}

// A failed catalogue load is only logged, and `catalogueLoaded_` stays false; `openCombo` tells
// the two cases apart.
void SaleDetailsDialog::fetchCatalogue() {
    SaleScreenController(context_).catalogue(
        std::nullopt, gate_->bind(gate_->next(), [this](auto answer) {
            if (!answer) {
                core::logLine("cashier",
                              "sale details: catalogue not loaded: " + answer.error().describe());
                return;
            }
            cardProducts_ = std::move(*answer);
            catalogueLoaded_ = true;
        }));
}

// Checking `isFinished` stops a second F9 press from repeating the action once the dialog has been
// accepted.
void SaleDetailsDialog::runFiscal() {
    if (!fiscal_ || isFinished() || !sale_.id)
        return;
    // Any fiscal action other than Print emits the NF-e for the sale's id.
    if (core::cashier::fiscalAction(sale_) == core::cashier::FiscalAction::Print)
        sale_actions::printCfe(context_, sale_);
    else
        sale_actions::emitNfe(context_, *sale_.id);
    accept();
}

// Prints the receipt through `sale_actions::printCupom` and then closes by accepting; without an
// id, or once finished, it does nothing.
void SaleDetailsDialog::printReceipt() {
    if (isFinished() || !sale_.id)
        return;
    sale_actions::printCupom(context_, *sale_.id);
    accept();
}

void SaleDetailsDialog::openCombo(int row) {
    const ItemRow* item = itemsModel_->recordAt(row);
    if (!item || !item->isCombo)
        return;
    // The composition is the catalogue's: the item of the same id and type.
    for (const auto& candidate : cardProducts_) {
        // An item matches only on both id and type. The catalogue's name is used when it has one,
        // otherwise the item's own name, and a missing composition becomes an empty array.
        if (candidate.id == item->itemId && candidate.type == item->itemType) {
            context_.navigator.push(
                new ComboDetailsDialog(fromStd(candidate.name.value_or(item->name)),
                                       candidate.items.value_or(core::Json::array())));
            return;
        }
    }
    // When no match is found, the message depends on whether the catalogue arrived: it either says
    // the combo is gone or asks the user to try again.
    context_.navigator.showMessage(
        catalogueLoaded_ ? QStringLiteral("Este combo não está mais no catálogo.")
                         : QStringLiteral("O catálogo ainda não foi carregado. Tente de novo."));
}

} // namespace pdv::app
