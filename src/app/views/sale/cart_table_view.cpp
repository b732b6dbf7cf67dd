/*
 * Draws and handles the items table's in-cell icon buttons. CartItemDelegate::buttonRect is the
 * one geometry rule for them: paint uses it to draw the icons, editorEvent uses it to turn a
 * left-button release into buttonClicked, and the view uses it for the hover cursor, the tooltips
 * and its per-row rect lookup. The view re-emits the delegate's click after selecting that row,
 * and maps "+", "-" and Delete on the selected row to the same signal, so one handler serves mouse
 * and keyboard. Columns have fixed widths, refitted on every resize, and only the name stretches.
 * An empty cart gets three ruled rows with the empty text painted over the table.
 */
#include "app/views/sale/cart_table_view.h"

#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/sale/cart_table_model.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace pdv::app {

namespace {

// Fixed height of every row; paintEvent also uses it to rule the empty-cart lines, so the two
// always match.
constexpr int kRowHeight = 42;
// Side of each square button; icons are drawn inset 4 pixels on every side, so each glyph is 22
// pixels.
constexpr int kButton = 30;
constexpr int kTextMargin = 4; // where the style starts a cell's text

// A kButton square starting at x = left and centred vertically on the cell, nudged down one pixel.
// For a cell from y 0 to 41, center().y() is 20, so the square spans y 6 to 35.
QRect square(int left, const QRect& cell) {
    return QRect(left, cell.center().y() - kButton / 2 + 1, kButton, kButton);
}

// Tooltip text for each button, naming its key; the empty return after the switch only covers a
// value outside the enum.
QString buttonTip(CartButton button) {
    switch (button) {
    case CartButton::ComboDetail:
        return QStringLiteral("Itens do combo (F9)");
    case CartButton::Minus:
        return QStringLiteral("Diminuir quantidade (-)");
    case CartButton::Plus:
        return QStringLiteral("Aumentar quantidade (+)");
    case CartButton::Discount:
        return QStringLiteral("Desconto no item (F7)");
    case CartButton::Remove:
        return QStringLiteral("Remover item (Delete)");
    }
    return {};
}

} // namespace

// Each button belongs to one column and gives an empty rect in every other one, so callers can
// test all five buttons against any cell. Minus and Plus are absent on weighed rows, ComboDetail
// appears only on combo rows and Discount only where CanDiscountRole holds.
QRect CartItemDelegate::buttonRect(const QRect& cell, const QModelIndex& index, CartButton button,
                                   const QFontMetrics& metrics) {
    const bool weighed = index.data(CartTableModel::WeighedRole).toBool();
    switch (button) {
    // The name's start plus its width plus 4, clamped so the square still ends 4 pixels inside the
    // cell. For a cell from 100 to 399 and a 120-pixel name this gives min(228, 365) = 228; a
    // 300-pixel name gives min(408, 365) = 365.
    case CartButton::ComboDetail:
        if (index.column() != CartTableModel::Name ||
            !index.data(CartTableModel::ComboRole).toBool())
            return {};
        // Right after the name, or at the cell's end when the name fills it.
        return square(
            qMin(cell.left() + kTextMargin + metrics.horizontalAdvance(index.data().toString()) + 4,
                 cell.right() - 4 - kButton),
            cell);
    // Minus sits at the cell's left and Plus at its right, each inset 4 pixels, which leaves the
    // centred quantity text between them.
    case CartButton::Minus:
        if (index.column() != CartTableModel::Quantity || weighed)
            return {};
        return square(cell.left() + 4, cell);
    case CartButton::Plus:
        if (index.column() != CartTableModel::Quantity || weighed)
            return {};
        return square(cell.right() - 4 - kButton, cell);
    case CartButton::Discount:
        if (index.column() != CartTableModel::Actions ||
            !index.data(CartTableModel::CanDiscountRole).toBool())
            return {};
        // Discount sits one button plus a 4-pixel gap to the left of Remove: in a cell from 0 to
        // 83, Remove starts at 45 and Discount at 11.
        return square(cell.right() - 8 - 2 * kButton - 4, cell);
    case CartButton::Remove:
        if (index.column() != CartTableModel::Actions)
            return {};
        return square(cell.right() - 8 - kButton, cell);
    }
    return {};
}

// Lets the style draw the cell first, then overlays whichever button icons have a non-empty rect
// for this cell.
void CartItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Pixmaps are rendered at the widget's device pixel ratio so icons stay sharp on scaled
    // screens; 1.0 is used when painting without a widget.
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const auto icon = [&](CartButton button, Icon glyph, const QColor& colour) {
        const QRect rect = buttonRect(option.rect, index, button, option.fontMetrics);
        if (!rect.isEmpty())
            painter->drawPixmap(rect.adjusted(4, 4, -4, -4),
                                icons::pixmap(glyph, colour, kButton - 8, ratio));
    };
    switch (index.column()) {
    case CartTableModel::Name:
        // A combo name's text area is cut off 2 pixels before the list icon, so elided text never
        // runs under it.
        if (index.data(CartTableModel::ComboRole).toBool())
            cell.rect.setRight(
                buttonRect(option.rect, index, CartButton::ComboDetail, option.fontMetrics).left() -
                2);
        QStyledItemDelegate::paint(painter, cell, index);
        icon(CartButton::ComboDetail, Icon::List, theme::accent);
        return;
    case CartTableModel::Quantity:
        QStyledItemDelegate::paint(painter, cell, index);
        icon(CartButton::Minus, Icon::Remove, theme::primary);
        icon(CartButton::Plus, Icon::Add, theme::primary);
        return;
    case CartTableModel::Actions:
        QStyledItemDelegate::paint(painter, cell, index);
        icon(CartButton::Discount, Icon::AttachMoney, theme::success);
        icon(CartButton::Remove, Icon::Delete, theme::danger);
        return;
    default:
        QStyledItemDelegate::paint(painter, cell, index);
    }
}

// Only a left-button release inside a button's rect counts. The first match emits buttonClicked
// and consumes the event, so the base class does not handle it too; every other event falls
// through.
bool CartItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            for (auto button : {CartButton::ComboDetail, CartButton::Minus, CartButton::Plus,
                                CartButton::Discount, CartButton::Remove}) {
                if (buttonRect(option.rect, index, button, option.fontMetrics).contains(at)) {
                    emit buttonClicked(index.row(), button);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

CartTableView::CartTableView(CartTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new CartItemDelegate(this)) {
    setObjectName(QStringLiteral("cartTable"));
    setModel(model);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers: mouse input on a cell only selects the row or hits a button.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse tracking delivers move events without a pressed button to viewportEvent, which sets
    // the pointing-hand cursor over buttons.
    setMouseTracking(true);
    verticalHeader()->hide();
    // A fixed row height keeps the buttons' vertical centring and the empty-state lines at
    // kRowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumHeight(38);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Only the name column stretches; fitColumns sets fixed widths for all the others.
    horizontalHeader()->setSectionResizeMode(CartTableModel::Name, QHeaderView::Stretch);
    setStyleSheet(theme::sheet(
        "QTableView#cartTable { background: {surface}; border: 1px solid {saleCardBorder}; "
        "border-radius: 8px;"
        " selection-background-color: {cartSelection}; selection-color: {text}; }"
        "QTableView#cartTable QHeaderView::section { background: {surface}; border: none;"
        " border-bottom: 1px solid {saleCardBorder}; padding: 0 8px; font-weight: bold; color: "
        "{mutedText}; }"));
    // First fit for the current viewport width; resizeEvent refits on every later size change.
    fitColumns();
    // Selects the clicked row before re-emitting, so a handler that reads selectedRow() sees that
    // row.
    connect(delegate_, &CartItemDelegate::buttonClicked, this, [this](int row, CartButton button) {
        selectRowAt(row);
        emit buttonClicked(row, button);
    });
}

// Maps the button to the only column that can hold it and asks the delegate using that cell's
// visualRect. A row outside the model gives an invalid index and so an empty rect.
QRect CartTableView::buttonRect(int row, CartButton button) const {
    const int column = [button] {
        switch (button) {
        case CartButton::ComboDetail:
            return int(CartTableModel::Name);
        case CartButton::Minus:
        case CartButton::Plus:
            return int(CartTableModel::Quantity);
        default:
            return int(CartTableModel::Actions);
        }
    }();
    const QModelIndex index = model_->index(row, column);
    return index.isValid()
               ? CartItemDelegate::buttonRect(visualRect(index), index, button, fontMetrics())
               : QRect();
}

// The first selected row; with SingleSelection there is at most one. Without a selection model the
// result is -1.
int CartTableView::selectedRow() const {
    const auto rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Ignores rows outside the model. Making the code cell current gives keyboard navigation this row
// as its start, then the row is selected and scrolled into view.
void CartTableView::selectRowAt(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    setCurrentIndex(model_->index(row, CartTableModel::Code));
    selectRow(row);
    scrollTo(model_->index(row, 0));
}

// Widths are indexed by Column, with a 0 placeholder for Name, which the loop skips because it
// stretches. The fixed columns total 628 pixels when wide and 468 when narrow.
void CartTableView::fitColumns() {
    // Narrow windows (1024 pixels) get narrower fixed columns, so the name keeps its room.
    const bool narrow = viewport()->width() < 760;
    const int widths[] = {narrow ? 48 : 72,  0,
                          narrow ? 84 : 116, narrow ? 98 : 128,
                          narrow ? 76 : 104, narrow ? 90 : 124,
                          narrow ? 72 : 84};
    for (int column = 0; column < CartTableModel::ColumnCount; ++column) {
        if (column != CartTableModel::Name)
            setColumnWidth(column, widths[column]);
    }
}

void CartTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

// Paints the table normally. Only when the model has no rows does it draw lines at 42, 84 and 126
// pixels and centre emptyText in the band from 42 to 84, the second blank row.
void CartTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (model_->rowCount() > 0)
        return;
    // Three blank rows, the middle one with the words.
    QPainter painter(viewport());
    painter.setPen(theme::cartRowLine);
    for (int row = 1; row <= 3; ++row)
        painter.drawLine(0, row * kRowHeight, viewport()->width(), row * kRowHeight);
    painter.setPen(theme::mutedText);
    painter.drawText(QRect(0, kRowHeight, viewport()->width(), kRowHeight), Qt::AlignCenter,
                     emptyText());
}

// These keys act only when a row is selected. "+" and "-" are matched by the typed character, so
// any key that produces it counts; Delete is matched by its key code. Every other key, the arrows
// included, goes to QTableView.
void CartTableView::keyPressEvent(QKeyEvent* event) {
    const int row = selectedRow();
    if (event->text() == QLatin1String("+") && row >= 0) {
        emit buttonClicked(row, CartButton::Plus);
        return;
    }
    if (event->text() == QLatin1String("-") && row >= 0) {
        emit buttonClicked(row, CartButton::Minus);
        return;
    }
    if (event->key() == Qt::Key_Delete && row >= 0) {
        emit buttonClicked(row, CartButton::Remove);
        return;
    }
    QTableView::keyPressEvent(event);
}

// Hit-tests all five buttons in the cell under the pointer and sets the cursor on every move and
// tooltip event. A tooltip over a button is shown and consumed; other tooltips go to the base
// class.
bool CartTableView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip) {
        const QPoint at = event->type() == QEvent::ToolTip
                              ? static_cast<QHelpEvent*>(event)->pos()
                              : static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = indexAt(at);
        std::optional<CartButton> over;
        for (auto button : {CartButton::ComboDetail, CartButton::Minus, CartButton::Plus,
                            CartButton::Discount, CartButton::Remove}) {
            if (index.isValid() &&
                CartItemDelegate::buttonRect(visualRect(index), index, button, fontMetrics())
                    .contains(at))
                over = button;
        }
        viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (event->type() == QEvent::ToolTip && over) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), buttonTip(*over),
                               viewport());
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

} // namespace pdv::app
