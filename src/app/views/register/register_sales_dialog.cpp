/*
 * Lists a register's sales in a table with fixed column widths. Each row has cancel, details and
 * e-mail buttons. Double-click, Enter, Delete and F7 run the same actions through the event
 * filter, and every path goes through trigger, which rechecks the sale before acting. Three
 * constructors share the one that builds the UI: one shows a given list at once, and one stores a
 * cashier id and loads the sales through the shared controller and the RequestGate. A confirmed
 * cancel calls sale_actions::cancelSale. On success the row's status is set to "DELETED" locally
 * and the navigator pops to its first screen.
 */
#include "app/views/register/register_sales_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/badge_delegate.h"
#include "app/components/dialog_parts.h"
#include "app/components/icon_buttons_cell.h"
#include "app/components/load_panel.h"
#include "app/components/row_buttons.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/register/cancel_sale_dialog.h"
#include "app/views/register/sale_actions.h"
#include "app/views/reports/sale_details_dialog.h"
#include "core/log.h"
#include "core/register/cash_texts.h"
#include "core/register/sale_view.h"
#include "core/shell/dialog_subject.h"
#include "core/text/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

using core::Sale;
using SaleColumn = RecordColumn<Sale>;

// The column order is #, Data, Horário, Status, Cliente, Profissional/Vendedor, Desconto, Total,
// Ações. The fixed section indices in the constructor assume this order.
std::vector<SaleColumn> RegisterSalesDialog::columns() {
    using kit::fromStd;
    namespace cash = core::cashier;
    // Each cell forms only its own text: the table asks for thousands of cells on a long list.
    const auto money = [](QString title, double Sale::*amount) {
        SaleColumn column;
        column.title = std::move(title);
        column.text = [amount](const Sale& s) { return fromStd(cash::prefixedText(s.*amount)); };
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        column.sortKey = [amount](const Sale& s) { return QVariant(s.*amount); };
        return column;
    };
    return {
        {QStringLiteral("#"),
         [](const Sale& s) { return s.id ? QString::number(*s.id) : QString(); }},
        {QStringLiteral("Data"),
         [](const Sale& s) {
             // Shows only the day and month. The time goes in the next column.
             return s.createdAt ? fromStd(core::formatDateTime(*s.createdAt, "dd/MM")) : QString();
         }},
        {QStringLiteral("Horário"),
         [](const Sale& s) {
             return s.createdAt ? fromStd(core::timeText(*s.createdAt)) : QString();
         }},
        {QStringLiteral("Status"), [](const Sale& s) { return fromStd(cash::listStatusLabel(s)); }},
        {QStringLiteral("Cliente"), [](const Sale& s) { return fromStd(cash::customerNameOf(s)); }},
        {QStringLiteral("Profissional/Vendedor"),
         [](const Sale& s) { return fromStd(cash::salesmanNameOf(s)); }},
        money(QStringLiteral("Desconto"), &Sale::discount),
        money(QStringLiteral("Total"), &Sale::total),
        SaleColumn{QStringLiteral("Ações"), [](const Sale&) { return QString(); },
                   Qt::AlignRight | Qt::AlignVCenter},
    };
}

RegisterSalesDialog::RegisterSalesDialog(AppContext& context, QWidget* parent)
    : Dialog(parent), context_(context), gate_(new RequestGate(this)),
      model_(new Model(columns(), this)), table_(new QTableView),
      panel_(new LoadPanel(table_, this)), actions_(nullptr),
      close_(kit::button(QStringLiteral("FECHAR"), kit::Tone::Primary, this)) {
    panel_->setEmptyText(QStringLiteral("Nenhuma venda neste caixa."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(QStringLiteral("VENDAS DO CAIXA ATUAL"), this));
    table_->setModel(model_);
    kit::styleCashTable(table_);
    table_->setItemDelegateForColumn(statusColumn, new BadgeDelegate(this));
    // Called for each row to build that row's buttons. Returns null when the model has no record
    // at the row.
    actions_ = new RowButtons(table_, actionsColumn, [this](int row) -> QWidget* {
        const Sale* sale = model_->recordAt(row);
        if (!sale)
            return nullptr;
        // Each button keeps only the row and action. trigger reads the sale again when the button
        // is pressed, so the current record is used.
        const auto press = [this, row](Action action) {
            return [=, this] { trigger(row, action); };
        };
        // Cancel and e-mail depend on offersCancel and offersEmail for this sale. Details always
        // passes true.
        return iconButtonsCell({
            {Icon::Close, theme::danger, QStringLiteral("cancelButton"),
             QStringLiteral("Cancelar a venda (Delete)"), core::cashier::offersCancel(*sale),
             press(CancelAction)},
            {Icon::Search, theme::primary, QStringLiteral("detailsButton"),
             QStringLiteral("Detalhes da venda (Enter)"), true, press(DetailsAction)},
            {Icon::Mail, theme::accent, QStringLiteral("emailButton"),
             QStringLiteral("Enviar a nota por e-mail (F7)"), core::cashier::offersEmail(*sale),
             press(EmailAction)},
        });
    });
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { trigger(index.row(), DetailsAction); });
    // Widths from the widest text each column can hold, never from measuring every row (a long
    // list would be measured cell by cell).
    auto* header = table_->horizontalHeader();
    header->setStretchLastSection(false);
    // Fixed widths avoid resizing to contents, which would measure every row of a long list.
    header->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics(table_->font());
    const auto width = [&metrics](const QString& widest) {
        // For example, the width of "99999" plus 28 pixels sizes the # column.
        return metrics.horizontalAdvance(widest) + 28; // the cells' padding and a margin
    };
    header->resizeSection(0, width(QStringLiteral("99999")));
    header->resizeSection(1, width(QStringLiteral("00/00")));
    header->resizeSection(2, width(QStringLiteral("Horário")));
    header->resizeSection(statusColumn, width(QStringLiteral("CANCELADA")));
    // Column 4, Cliente, takes whatever width the fixed columns leave.
    header->setSectionResizeMode(4, QHeaderView::Stretch);
    header->resizeSection(5, width(QStringLiteral("Profissional/Vendedor")));
    header->resizeSection(6, width(QStringLiteral("R$ 9.999,99")));
    header->resizeSection(7, width(QStringLiteral("R$ 999.999,99")));
    // Room for three icon slots plus 12 pixels, one slot for each row button.
    header->resizeSection(actionsColumn, 3 * iconSlotWidth + 12);
    // Routes the table's key presses to eventFilter for Enter, Delete and F7.
    table_->installEventFilter(this);
    layout->addWidget(panel_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close_);
    layout->addLayout(bottom);
    close_->setToolTip(QStringLiteral("Esc"));
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(panel_, &LoadPanel::retryRequested, this, &RegisterSalesDialog::reload);
    setFocusProxy(table_);
}

RegisterSalesDialog::RegisterSalesDialog(AppContext& context, std::vector<core::Sale> sales,
                                         QWidget* parent)
    : RegisterSalesDialog(context, parent) {
    // This path never sets cashierId_, so reload and a retry do nothing here.
    model_->setRecords(std::move(sales));
    panel_->showContent();
}

RegisterSalesDialog::RegisterSalesDialog(AppContext& context, std::int64_t cashierId,
                                         QWidget* parent)
    : RegisterSalesDialog(context, parent) {
    // Set before reload, because reload returns at once without an id.
    cashierId_ = cashierId;
    reload();
}

void RegisterSalesDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    kit::fitToWindow(this, QSize(1280, 680));
}

void RegisterSalesDialog::reload() {
    if (!cashierId_)
        return;
    panel_->showLoading();
    RegisterController::shared(context_)->registerSales(
        *cashierId_, gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<Sale>> got) {
            if (!got) {
                core::logLine("cashier", "register's sales not loaded: " + got.error().describe());
                panel_->showFailure();
                return;
            }
            model_->setRecords(std::move(*got));
            panel_->showContent();
        }));
}

// Returns whether the action ran. It returns false for a missing row, for a cancel or e-mail that
// the sale does not offer, and for an e-mail on a sale without an id.
bool RegisterSalesDialog::trigger(int row, Action action) {
    const Sale* sale = model_->recordAt(row);
    if (!sale)
        return false;
    switch (action) {
    case CancelAction:
        if (!core::cashier::offersCancel(*sale))
            return false;
        askCancel(row);
        return true;
    case DetailsAction:
        context_.navigator.push(new SaleDetailsDialog(context_, *sale));
        return true;
    case EmailAction:
        if (!core::cashier::offersEmail(*sale) || !sale->id)
            return false;
        sale_actions::openEmail(context_, *sale->id);
        return true;
    }
    // Reached only for an Action value outside the three cases.
    return false;
}

void RegisterSalesDialog::askCancel(int row) {
    const Sale* shown = model_->recordAt(row);
    if (!shown)
        return;
    // The sale is copied, so the cancel below keeps its data even if the model's records are
    // replaced meanwhile.
    const Sale sale = *shown;
    auto* dialog = new CancelSaleDialog(QString::fromStdString(core::saleSubjectText(sale)));
    connect(dialog, &CancelSaleDialog::confirmed, this,
            [this, dialog = QPointer<CancelSaleDialog>(dialog), sale](const QString& reason) {
                if (!dialog)
                    return;
                dialog->setBusy(true);
                sale_actions::cancelSale(context_, sale, reason,
                                         [this, dialog, id = sale.id](bool accepted) {
                                             // The busy state is cleared whether or not the cancel
                                             // was accepted.
                                             if (dialog)
                                                 dialog->setBusy(false);
                                             if (!accepted)
                                                 return;
                                             // The row turns "CANCELADA", then everything above the
                                             // shell closes.
                                             auto records = model_->records();
                                             // Every record whose optional id equals the cancelled
                                             // one is marked "DELETED". The whole list is then put
                                             // back in the model.
                                             for (auto& record : records) {
                                                 if (record.id == id)
                                                     record.status = "DELETED";
                                             }
                                             model_->setRecords(std::move(records));
                                             // After a successful cancel the navigator returns to
                                             // its first screen.
                                             context_.navigator.popToFirst();
                                         });
            });
    context_.navigator.push(dialog);
}

bool RegisterSalesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the table are handled here. Everything else goes to the base filter.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = table_->currentIndex().row();
        // Without a current row the index is -1, and these keys go on to the table.
        if (row >= 0) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return trigger(row, DetailsAction);
            if (key->key() == Qt::Key_Delete)
                return trigger(row, CancelAction);
            if (key->key() == Qt::Key_F7)
                return trigger(row, EmailAction);
        }
    }
    return Dialog::eventFilter(watched, event);
}

} // namespace pdv::app
