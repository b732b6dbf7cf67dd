/*
 * Shows a list of finance entries in a table and turns a sale's entry into a request for that
 * sale. `FinanceEntriesTableModel` takes the entries and the open register id in `setEntries`. It
 * stores them in the order `entriesShownOrder` gives, or as one empty placeholder row when there
 * are none. It adds icons, colours, link styling and badge colours on top of the texts that
 * `entryColumns` defines. `FinanceEntriesListView` owns the model and its table and lays a picture
 * over the operation header. The "Relacionado" click, a row's magnifier and Enter all go through
 * `requestSaleAt`, which emits `saleRequested` only for entries of a sale.
 */
#include "app/views/reports/finance_entries_list_view.h"

#include "app/components/badge_delegate.h"
#include "app/components/row_buttons.h"
#include "app/components/screen_parts.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "core/reports/entries_list.h"
#include "core/text/date_text.h"
#include "core/text/money_text.h"

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app::reports {

namespace {

// Each column's text of an entry; the empty row has only its fourth cell.
std::vector<RecordColumn<EntryRow>> entryColumns(const FinanceEntriesTableModel* model) {
    using Column = RecordColumn<EntryRow>;
    // Wraps a reader of an entry so that the placeholder row, which has no entry, gets an empty
    // cell instead of a dereference of an empty optional.
    auto text = [](auto read) {
        return [read](const EntryRow& row) { return row.entry ? read(*row.entry) : QString(); };
    };
    // The order here must match the model's `Column` enum: DateTime, Operation, Amount, Related,
    // Cashier, CreatedBy, Description, Actions, eight in all. The Operation and Actions texts stay
    // empty because their cells show an icon or a button instead.
    return {
        Column{QStringLiteral("Data/Hora"), text([](const core::FinanceEntry& e) {
                   return toQString(core::dateTimeText(e.createdAt));
               })},
        Column{QString(), [](const EntryRow&) { return QString(); }, Qt::AlignCenter},
        Column{QStringLiteral("Valor"), text([](const core::FinanceEntry& e) {
                   // An entry with no amount is shown as a zero amount rather than an empty cell.
                   return toQString(core::moneyText(e.amount.value_or(0)));
               }),
               Qt::AlignRight | Qt::AlignVCenter},
        Column{QStringLiteral("Relacionado"),
               [](const EntryRow& row) {
                   // Only this column gives the placeholder row any text, so the empty table reads
                   // as one message row.
                   return row.entry ? toQString(core::entryRelatedText(*row.entry))
                                    : QStringLiteral("Nenhum item encontrado");
               }},
        Column{QStringLiteral("Caixa"),
               [model](const EntryRow& row) {
                   // The model pointer is read each time a cell's text is asked for, so the text
                   // follows the register id most recently given to `setEntries`.
                   return row.entry
                              ? toQString(core::entryCashierText(*row.entry, model->openCashier()))
                              : QString();
               }},
        Column{QStringLiteral("Realizado Por"), text([](const core::FinanceEntry& e) {
                   return toQString(core::entryCreatedByName(e));
               })},
        Column{QStringLiteral("Descrição"), text([](const core::FinanceEntry& e) {
                   return toQString(core::entryDescriptionText(e));
               })},
        Column{QString(), [](const EntryRow&) { return QString(); }},
    };
}

// The operation column's title: a green plus above a red minus, at a size that reads (a header's
// own icons are small). A picture laid over the header section, following it.
QLabel* plusOverMinus(QHeaderView* header, int section) {
    // The picture is 18 px wide and 32 px tall (2 × 18 − 4). The minus starts 14 px down, so the
    // two icons overlap by 4 px.
    const int size = 18;
    const qreal ratio = header->devicePixelRatioF();
    // The buffer is allocated in device pixels. At a ratio of 2 it is 36 × 64, and
    // `setDevicePixelRatio` makes it paint at 18 × 32 logical pixels.
    QPixmap both(QSize(size, 2 * size - 4) * ratio);
    both.setDevicePixelRatio(ratio);
    both.fill(Qt::transparent);
    {
        QPainter painter(&both);
        painter.drawPixmap(0, 0, icons::pixmap(Icon::Add, theme::success, size, ratio));
        painter.drawPixmap(0, size - 4, icons::pixmap(Icon::Remove, theme::danger, size, ratio));
    }
    // The parent is the header's viewport, so the label is clipped and scrolled along with the
    // header sections.
    auto* label = new QLabel(header->viewport());
    label->setObjectName(QStringLiteral("operationTitle"));
    label->setPixmap(both);
    // Clicks pass through the label to the header section beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFixedSize(both.deviceIndependentSize().toSize());
    // Centres the label in the section but never more than 12 px from its left edge. For a 44 px
    // section, (44 − 18) / 2 = 13, so the offset is 12. On a 44 px header the top is (44 − 32) / 2
    // = 6.
    auto place = [header, label, section] {
        const int left = header->sectionViewportPosition(section);
        const int width = header->sectionSize(section);
        // Over the rows' icons, which sit after the cells' left padding.
        label->move(left + std::min(12, (width - label->width()) / 2),
                    (header->height() - label->height()) / 2);
    };
    // Repositions on every resize, geometry change or move of a section. Because the label is the
    // context object, the connections end when the label is destroyed.
    QObject::connect(header, &QHeaderView::sectionResized, label, place);
    QObject::connect(header, &QHeaderView::geometriesChanged, label, place);
    QObject::connect(header, &QHeaderView::sectionMoved, label, place);
    place();
    return label;
}

} // namespace

// The model passes itself to the column list so that the "Caixa" column can read `openCashier()`.
FinanceEntriesTableModel::FinanceEntriesTableModel(QObject* parent)
    : RecordTableModel<EntryRow>(entryColumns(this), parent) {}

void FinanceEntriesTableModel::setEntries(std::vector<core::FinanceEntry> received,
                                          std::optional<std::int64_t> openCashier) {
    // The register id is stored before `setRecords`, so the refreshed rows already use the new id
    // for their "Caixa" text and badge colour.
    openCashier_ = openCashier;
    shown_ = core::entriesShownOrder(std::move(received));
    std::vector<EntryRow> rows;
    // Reserves at least one slot, because an empty list still gets the placeholder row.
    rows.reserve(std::max<std::size_t>(shown_.size(), 1));
    for (const auto& entry : shown_)
        rows.push_back({entry});
    if (rows.empty())
        rows.push_back({}); // "Nenhum item encontrado"
    setRecords(std::move(rows));
}

QVariant FinanceEntriesTableModel::data(const QModelIndex& index, int role) const {
    // An invalid index or the placeholder row gets only the base model's data, with no icons or
    // colours.
    const EntryRow* row = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!row || !row->entry)
        return RecordTableModel<EntryRow>::data(index, role);
    const core::FinanceEntry& entry = *row->entry;
    const core::EntryKind kind = core::entryKind(entry);
    switch (index.column()) {
    // Any entry that is not a credit, including one of kind Other, gets the red minus and the
    // "Débito" tooltip.
    case Operation:
        if (role == Qt::DecorationRole)
            return kind == core::EntryKind::Credit ? icons::icon(Icon::Add, theme::success, 22)
                                                   : icons::icon(Icon::Remove, theme::danger, 22);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return kind == core::EntryKind::Credit ? QStringLiteral("Crédito")
                                                   : QStringLiteral("Débito");
        break;
    case Amount:
        // Entries of kind Other keep the default text colour; credits are green and debits red.
        if (role == Qt::ForegroundRole && kind != core::EntryKind::Other)
            return QBrush(kind == core::EntryKind::Credit ? theme::success : theme::danger);
        break;
    case Related:
        // Only entries of a sale are styled as a link, which matches the entries for which
        // `requestSaleAt` emits anything.
        if (core::entryOfSale(entry)) {
            if (role == Qt::ForegroundRole)
                return QBrush(theme::accent);
            if (role == Qt::FontRole) {
                QFont font;
                font.setUnderline(true);
                return font;
            }
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Ver a venda (Enter)");
        }
        break;
    case Cashier:
        // `BadgeDelegate` reads this role for the badge colour: green when the entry belongs to
        // the open register, red otherwise.
        if (role == BadgeDelegate::colourRole)
            return core::entryOfOpenCashier(entry, openCashier_) ? theme::success : theme::danger;
        break;
    default:
        break;
    }
    return RecordTableModel<EntryRow>::data(index, role);
}

QVariant FinanceEntriesTableModel::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
    // Only the operation header gets its own tooltip; its visible title is the picture that
    // `plusOverMinus` lays over it.
    if (orientation == Qt::Horizontal && section == Operation) {
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Operação: crédito (+) ou débito (-)");
    }
    return RecordTableModel<EntryRow>::headerData(section, orientation, role);
}

FinanceEntriesListView::FinanceEntriesListView(QWidget* parent)
    : QWidget(parent), model_(new FinanceEntriesTableModel(this)), view_(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setModel(model_);
    styleTableView(view_);
    padCells(view_);
    view_->setItemDelegateForColumn(FinanceEntriesTableModel::Cashier, new BadgeDelegate(view_));
    view_->setIconSize(QSize(22, 22));
    auto* header = view_->horizontalHeader();
    header->setMinimumHeight(44);
    header->setMinimumSectionSize(44);
    plusOverMinus(header, FinanceEntriesTableModel::Operation);
    // The content-based mode is set for all sections first, and the Description and Actions
    // sections are then overridden. Reversing the order would undo those overrides.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FinanceEntriesTableModel::Description, QHeaderView::Stretch);
    // The last section is the fixed 52 px Actions column, so Description alone takes the spare
    // width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(FinanceEntriesTableModel::Actions, QHeaderView::Fixed);
    header->resizeSection(FinanceEntriesTableModel::Actions, 52);
    layout->addWidget(view_);
    // Lets `eventFilter` see the table's key presses before the table handles them.
    view_->installEventFilter(this);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == FinanceEntriesTableModel::Related)
            requestSaleAt(index.row());
    });
    // Called for each row. Rows that are not a sale's get no widget, so their Actions cell stays
    // empty.
    buttons_ = new RowButtons(view_, FinanceEntriesTableModel::Actions, [this](int row) {
        const EntryRow* record = model_->recordAt(row);
        if (!record || !record->entry || !core::entryOfSale(*record->entry))
            return static_cast<QWidget*>(nullptr);
        auto* button =
            rowIconButton(Icon::Search, theme::mutedText, QStringLiteral("detailsButton"),
                          QStringLiteral("Ver a venda (Enter)"));
        connect(button, &QToolButton::clicked, this, [this, row] { requestSaleAt(row); });
        return static_cast<QWidget*>(button);
    });
}

void FinanceEntriesListView::setEntries(std::vector<core::FinanceEntry> received,
                                        std::optional<std::int64_t> openCashier) {
    model_->setEntries(std::move(received), openCashier);
}

// Returns nullptr when the row has no widget or the widget is not a tool button.
QToolButton* FinanceEntriesListView::detailsButton(int row) const {
    return qobject_cast<QToolButton*>(buttons_->widgetAt(row));
}

// The common path for the link click, the magnifier and Enter. The row is checked again here, so a
// row outside the model or without a sale does nothing.
void FinanceEntriesListView::requestSaleAt(int row) {
    const EntryRow* record = model_->recordAt(row);
    if (record && record->entry && core::entryOfSale(*record->entry))
        emit saleRequested(*record->entry->relatableId);
}

bool FinanceEntriesListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed whenever there is a current cell, even on rows that emit nothing, so
        // the table never handles it itself.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            requestSaleAt(view_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app::reports
