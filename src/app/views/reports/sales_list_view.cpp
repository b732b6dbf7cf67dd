/*
 * Shows a list of sales in a paged table and turns each row into up to three action buttons.
 * SalesTableModel takes its columns from saleColumns and overrides data only to colour the status
 * badge and to mute cancelled sales; every other case is left to RecordTableModel. SalesListView
 * wraps the model in a PagedTable, and RowButtons asks makeActions for each shown row's Actions
 * cell. That cell's buttons emit signals carrying the sale's id or the sale itself. setSales
 * stores the open register with the records, since makeActions reads it to decide on a cancel
 * button. The event filter maps Enter, Delete and Ctrl+E onto those same buttons.
 */
#include "app/views/reports/sales_list_view.h"

#include "app/components/row_buttons.h"
#include "app/components/screen_parts.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/page_proxy_model.h"
#include "app/tables/paged_table.h"
#include "core/reports/sales_list.h"
#include "core/text/date_text.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app::reports {

namespace {

using SaleColumn = RecordColumn<core::Sale>;

std::vector<SaleColumn> saleColumns() {
    // The order here must match SalesTableModel::Column, because data compares index.column() with
    // those enum values; inserting a column would shift the badge, mute and strike-through rules
    // onto other columns.
    return {
        SaleColumn{QString(),
                   [](const core::Sale& s) {
                       // The untitled status column shows the status word, which the pill delegate
                       // draws; its colour comes from data's statusColourRole branch.
                       return QString::fromStdString(core::saleStatusText(s.status));
                   }},
        SaleColumn{QStringLiteral("#"),
                   [](const core::Sale& s) { return s.id ? QString::number(*s.id) : QString(); },
                   Qt::AlignLeft | Qt::AlignVCenter,
                   [](const core::Sale& s) { return QVariant::fromValue(s.id.value_or(0)); }},
        SaleColumn{QStringLiteral("Data/Hora"),
                   [](const core::Sale& s) {
                       // A sale without a creation time shows an empty cell.
                       return s.createdAt ? QString::fromStdString(core::dateTimeText(*s.createdAt))
                                          : QString();
                   }},
        SaleColumn{
            QStringLiteral("Cliente"),
            [](const core::Sale& s) { return QString::fromStdString(core::saleCustomerText(s)); }},
        SaleColumn{
            QStringLiteral("Operador(a)"),
            [](const core::Sale& s) { return QString::fromStdString(core::saleSalesmanName(s)); }},
        SaleColumn::money(QStringLiteral("Desconto"),
                          [](const core::Sale& s) -> std::optional<double> { return s.discount; }),
        SaleColumn::money(QStringLiteral("Total"),
                          [](const core::Sale& s) -> std::optional<double> { return s.total; }),
        SaleColumn{QStringLiteral("Ações"), [](const core::Sale&) { return QString(); },
                   Qt::AlignRight | Qt::AlignVCenter},
    };
}

} // namespace

SalesTableModel::SalesTableModel(QObject* parent)
    : RecordTableModel<core::Sale>(saleColumns(), parent) {}

QVariant SalesTableModel::data(const QModelIndex& index, int role) const {
    // The badge colour is theme::success for a done sale and theme::danger for a cancelled one,
    // and an empty QVariant for any other look.
    if (index.column() == Status && role == statusColourRole) {
        const core::Sale* sale = recordAt(index.row());
        // A row outside the records gives no colour instead of dereferencing null.
        if (!sale)
            return {};
        switch (core::saleStatusLook(sale->status)) {
        case core::SaleStatusLook::Done:
            return theme::success;
        case core::SaleStatusLook::Cancelled:
            return theme::danger;
        case core::SaleStatusLook::None:
            return {};
        }
    }
    // A cancelled sale reads as cancelled: the word in its red badge, the row's texts muted and
    // its figures struck through, as they count in no total.
    const core::Sale* sale = recordAt(index.row());
    // A null sale, for a row outside the records, counts as not cancelled, so the base model
    // answers.
    const bool cancelled =
        sale && core::saleStatusLook(sale->status) == core::SaleStatusLook::Cancelled;
    // Status is left out so its badge keeps the delegate's colouring.
    if (cancelled && role == Qt::ForegroundRole && index.column() != Status)
        return theme::mutedText;
    // Only Discount and Total are struck through; the returned QFont is a default one with
    // strike-out set.
    if (cancelled && role == Qt::FontRole &&
        (index.column() == Discount || index.column() == Total)) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    return RecordTableModel<core::Sale>::data(index, role);
}

SalesListView::SalesListView(QWidget* parent)
    : QWidget(parent), model_(new SalesTableModel(this)), table_(new PagedTable(model_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    QTableView* view = table_->view();
    padCells(view);
    // Only the Status column gets the pill badge delegate, which reads the colour role answered in
    // data.
    view->setItemDelegateForColumn(SalesTableModel::Status,
                                   new BadgeDelegate(view, BadgeDelegate::Shape::Pill));
    auto* header = view->horizontalHeader();
    // Columns size to their contents except Customer, which takes the spare width;
    // stretchLastSection is turned off so Actions does not grow as well.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SalesTableModel::Customer, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(SalesTableModel::Actions, QHeaderView::Fixed);
    // Three 38 px slots, the width makeActions reserves for a missing button, plus 12: 3 * 38 + 12
    // = 126 px.
    header->resizeSection(SalesTableModel::Actions, 3 * 38 + 12);
    // Key presses go to the table view, not to this widget, so the filter is installed on the
    // view.
    view->installEventFilter(this);
    buttons_ = new RowButtons(view, SalesTableModel::Actions,
                              [this](int viewRow) { return makeActions(viewRow); });
}

// The register is set before the records change, so action cells built from the new records see
// it. The page then goes back to the first, as the new list may be shorter than the current page.
void SalesListView::setSales(std::vector<core::Sale> sales,
                             std::optional<std::int64_t> openCashier) {
    openCashier_ = openCashier;
    model_->setRecords(std::move(sales));
    table_->pages()->setPage(0);
}

// viewRow counts rows of the shown page; sourceRow maps it to the model's row, and a row outside
// the page gives nullptr.
const core::Sale* SalesListView::saleAtViewRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= table_->pages()->rowCount())
        return nullptr;
    return model_->recordAt(table_->sourceRow(viewRow));
}

QWidget* SalesListView::makeActions(int viewRow) {
    const core::Sale* sale = saleAtViewRow(viewRow);
    // A sale without an id gets no action cell at all.
    if (!sale || !sale->id)
        return nullptr;
    const std::int64_t id = *sale->id;
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(2, 0, 6, 0);
    row->setSpacing(2);
    row->addStretch(1);
    // Fixed slots, so the icons of every row line up.
    auto slot = [&](QToolButton* button) {
        if (button) {
            row->addWidget(button);
            return;
        }
        // A missing button is replaced by 38 px of spacing, so the later icons stay in the same
        // place.
        row->addSpacing(38);
    };
    auto* details = rowIconButton(Icon::Search, theme::mutedText, QStringLiteral("detailsButton"),
                                  QStringLiteral("Detalhes da venda (Enter)"), cell);
    connect(details, &QToolButton::clicked, this, [this, id] { emit detailsRequested(id); });
    slot(details);
    QToolButton* cancel = nullptr;
    // saleCanBeCancelled decides using the register stored by setSales; with no button, the slot
    // becomes spacing.
    if (core::saleCanBeCancelled(*sale, openCashier_)) {
        cancel = rowIconButton(Icon::Close, theme::danger, QStringLiteral("cancelButton"),
                               QStringLiteral("Cancelar a venda (Delete)"), cell);
        // The click looks the row up again instead of copying the sale, so the emitted sale is the
        // one the model holds at click time; if the row is gone, nothing is emitted.
        connect(cancel, &QToolButton::clicked, this, [this, viewRow] {
            if (const core::Sale* shown = saleAtViewRow(viewRow))
                emit cancelRequested(*shown);
        });
    }
    slot(cancel);
    QToolButton* email = nullptr;
    if (core::saleCanBeEmailed(*sale)) {
        email = rowIconButton(Icon::Email, theme::mutedText, QStringLiteral("emailButton"),
                              QStringLiteral("Enviar a nota por e-mail (Ctrl+E)"), cell);
        connect(email, &QToolButton::clicked, this, [this, id] { emit emailRequested(id); });
    }
    slot(email);
    return cell;
}

// Buttons are found by object name inside the row's cell; a row without a cell, or a cell without
// that button, gives nullptr.
QToolButton* SalesListView::buttonAt(int viewRow, const char* name) const {
    QWidget* cell = buttons_->widgetAt(viewRow);
    return cell ? cell->findChild<QToolButton*>(QString::fromLatin1(name)) : nullptr;
}

QToolButton* SalesListView::detailsButton(int viewRow) const {
    return buttonAt(viewRow, "detailsButton");
}

QToolButton* SalesListView::cancelButton(int viewRow) const {
    return buttonAt(viewRow, "cancelButton");
}

QToolButton* SalesListView::emailButton(int viewRow) const {
    return buttonAt(viewRow, "emailButton");
}

bool SalesListView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = table_->view();
    // Only key presses on the view with a current cell count; its row is a view row of the shown
    // page, the same numbering buttonAt uses.
    if (watched == view && event->type() == QEvent::KeyPress && view->currentIndex().isValid()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = view->currentIndex().row();
        QToolButton* button = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            button = detailsButton(row);
        else if (key->key() == Qt::Key_Delete)
            button = cancelButton(row);
        else if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier)
            button = emailButton(row);
        // The key is consumed only when the row has the matching button; otherwise, for example
        // Delete on a sale that cannot be cancelled, it goes on to the view.
        if (button) {
            // Clicking runs the button's connected lambda, so the keyboard and the mouse emit the
            // same signal.
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app::reports
