/*
 * Shows the product search results. ProductsListModel holds the found items plus the chosen
 * quantity and the cropped picture of each, keyed by item id, so both outlive a new search.
 * ProductsListDelegate paints each entry, and both paint and editorEvent use the static buttonRect
 * to place the minus, plus, combo and "Adicionar" buttons. A click becomes buttonClicked or
 * entryClicked. ProductsListView makes the clicked row current and then turns those signals into
 * model plus/minus calls or addRequested/comboRequested. Its key handler offers the same actions
 * from the keyboard.
 */
#include "app/views/sale/products_list_view.h"

#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/sale/item_kind.h"
#include "core/sale/sale_screen_rules.h"
#include "core/text/money_text.h"
#include "core/text/quantity_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pdv::app {

namespace {

// Fixed row height returned by the delegate's sizeHint. The layout numbers below are shared by
// buttonRect and paint, so changing one moves both the drawing and the hit areas.
constexpr int kEntryHeight = 72;
constexpr int kPicture = 52;
constexpr int kIconButton = 30;
constexpr int kQuantityWidth = 44;
constexpr int kAddWidth = 112;
constexpr int kAddHeight = 36;

bool isWeighed(const core::Item& item) {
    return item.captureWeightOnScale == true;
}

} // namespace

void ProductsListModel::setItems(std::vector<core::Item> items) {
    beginResetModel();
    items_ = std::move(items);
    for (const auto& item : items_) {
        const auto id = item.id.value_or(0);
        // Only ids not seen before get an initial quantity, so a repeated search keeps the
        // quantity chosen earlier. Items without an id all share key 0.
        if (!chosen_.contains(id))
            chosen_.insert(id, core::initialChosenQuantity(item));
    }
    endResetModel();
}

const core::Item* ProductsListModel::itemAt(int row) const {
    // Any row outside the vector, including -1 from an invalid index, gives nullptr, and callers
    // treat that as "no item".
    return row >= 0 && std::size_t(row) < items_.size() ? &items_[std::size_t(row)] : nullptr;
}

double ProductsListModel::chosen(int row) const {
    const auto* item = itemAt(row);
    // A row with no item, or an id without an entry, reads as 0, which the add path treats as "not
    // addable".
    return item ? chosen_.value(item->id.value_or(0), 0.0) : 0.0;
}

void ProductsListModel::setChosen(int row, double quantity) {
    const auto* item = itemAt(row);
    if (!item)
        return;
    chosen_.insert(item->id.value_or(0), quantity);
    // Only ChosenRole changes, so views repaint the quantity and the "Adicionar" colour of that
    // row.
    emit dataChanged(index(row), index(row), {ChosenRole});
}

bool ProductsListModel::plus(int row) {
    const auto* item = itemAt(row);
    // Weighed items have no plus/minus. Their quantity changes only through setChosen.
    if (!item || isWeighed(*item))
        return false;
    const double before = chosen(row);
    const double after = core::chosenAfterPlus(*item, before);
    // No change means no signal and a false result, e.g. when chosenAfterPlus returns the same
    // value.
    if (after == before)
        return false;
    setChosen(row, after);
    return true;
}

bool ProductsListModel::minus(int row) {
    const auto* item = itemAt(row);
    if (!item || isWeighed(*item))
        return false;
    const double before = chosen(row);
    // Unlike plus, the rule uses only the current quantity, not the item.
    const double after = core::chosenAfterMinus(before);
    if (after == before)
        return false;
    setChosen(row, after);
    return true;
}

void ProductsListModel::setPicture(std::int64_t itemId, const QPixmap& picture) {
    // Kept at the entry's size (twice over, for dense screens), cropped to a square.
    const int side = 2 * kPicture;
    // Scaled until both sides are at least 104, then the centre square is cut out. A 400×200
    // picture becomes 208×104 and is copied from x=(208-104)/2=52, y=0.
    const QPixmap scaled =
        picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    pictures_.insert(
        itemId, scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
    // Every row with that id is refreshed, since the picture is stored per id and several rows can
    // share one.
    for (int row = 0; row < rowCount(); ++row) {
        if (items_[std::size_t(row)].id.value_or(0) == itemId)
            emit dataChanged(index(row), index(row), {Qt::DecorationRole});
    }
}

int ProductsListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ProductsListModel::data(const QModelIndex& index, int role) const {
    const auto* item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The shown title passes the name through productsListTitle. The tooltip keeps the raw
        // name.
        return QString::fromStdString(core::productsListTitle(item->name.value_or("")));
    case Qt::ToolTipRole:
        return QString::fromStdString(item->name.value_or(""));
    case Qt::DecorationRole:
        return pictures_.value(item->id.value_or(0));
    case ChosenRole:
        return chosen(index.row());
    case PriceRole:
        return core::itemPrice(*item);
    case WeighedRole:
        return isWeighed(*item);
    case ComboRole:
        return core::isCombo(*item);
    case IdRole:
        return qlonglong(item->id.value_or(0));
    default:
        return {};
    }
}

QRect ProductsListDelegate::buttonRect(const QRect& cell, const QModelIndex& index, Button button) {
    const bool weighed = index.data(ProductsListModel::WeighedRole).toBool();
    const bool combo = index.data(ProductsListModel::ComboRole).toBool();
    // The buttons sit at x = left+16+52+12+110 = left+190 on the second line. Minus spans 190–219,
    // the 44-wide quantity follows, plus starts at 190+30+44 = 264, and combo at 264+30+8 = 302.
    const int secondLine = cell.top() + 36;
    const int left = cell.left() + 16 + kPicture + 12 + 110;
    switch (button) {
    case Button::Minus:
        return weighed ? QRect() : QRect(left, secondLine, kIconButton, kIconButton);
    case Button::Plus:
        return weighed ? QRect()
                       : QRect(left + kIconButton + kQuantityWidth, secondLine, kIconButton,
                               kIconButton);
    case Button::Combo: {
        if (!combo)
            return {};
        // A weighed item has no minus/plus, so its combo button takes the minus position.
        const int x = weighed ? left : left + 2 * kIconButton + kQuantityWidth + 8;
        return QRect(x, secondLine, kIconButton, kIconButton);
    }
    case Button::Add:
        // Right-aligned with a 12 px margin and centred vertically: on a 72-high row at top 0, y =
        // 36-18 = 18.
        return QRect(cell.right() - 12 - kAddWidth, cell.center().y() - kAddHeight / 2, kAddWidth,
                     kAddHeight);
    }
    return {};
}

QSize ProductsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kEntryHeight);
}

void ProductsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The outer save/restore keeps pen, font and hints from leaking into other entries. The inner
    // pair around the picture undoes only the clip.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(cell, selected ? theme::hoverTint : theme::surface);
    painter->setPen(theme::saleCardBorder);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    // Picture, rounded.
    const QRect picture(cell.left() + 16, cell.center().y() - kPicture / 2, kPicture, kPicture);
    QPainterPath frame;
    frame.addRoundedRect(picture, 6, 6);
    painter->fillPath(frame, theme::pictureBackdrop);
    const auto pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!pixmap.isNull()) {
        painter->save();
        painter->setClipPath(frame);
        painter->drawPixmap(picture, pixmap);
        painter->restore();
    }

    // Title: the name, then "COD: id" in grey.
    const int textLeft = picture.right() + 12;
    const QRect add = buttonRect(cell, index, Button::Add);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(theme::text);
    const QString code =
        QStringLiteral("COD: %1").arg(index.data(ProductsListModel::IdRole).toLongLong());
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics metrics(option.font);
    // The room left for the title between the picture and "Adicionar", after the code text and its
    // gaps. Below 40 px it is still given 40, and elidedText shortens the name to fit.
    const int titleWidth = add.left() - 16 - textLeft - metrics.horizontalAdvance(code) - 12;
    const QString title =
        boldMetrics.elidedText(index.data().toString(), Qt::ElideRight, qMax(40, titleWidth));
    const QRect titleRect(textLeft, cell.top() + 8, boldMetrics.horizontalAdvance(title), 24);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->setFont(option.font);
    painter->setPen(theme::mutedText);
    // The grey code starts right after the drawn title's width, so it follows short names instead
    // of sitting at a fixed column.
    painter->drawText(QRect(titleRect.right() + 12, titleRect.top(), 200, 24),
                      Qt::AlignLeft | Qt::AlignVCenter, code);

    // Second line: price, quantity buttons, combo button.
    const QRect second(textLeft, cell.top() + 36, 104, kIconButton);
    painter->setPen(theme::text);
    painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(
                          core::moneyText(index.data(ProductsListModel::PriceRole).toDouble())));
    const auto iconAt = [&](const QRect& rect, Icon icon, const QColor& colour) {
        // Empty rects mean "no such button", so absent buttons draw nothing. The icon is inset 3
        // px and rendered at the widget's device pixel ratio.
        if (rect.isEmpty())
            return;
        painter->drawPixmap(
            rect.adjusted(3, 3, -3, -3),
            icons::pixmap(icon, colour, rect.width() - 6, option.widget->devicePixelRatioF()));
    };
    const QRect minus = buttonRect(cell, index, Button::Minus);
    if (!minus.isEmpty()) {
        const QRect plus = buttonRect(cell, index, Button::Plus);
        iconAt(minus, Icon::Remove, theme::primary);
        iconAt(plus, Icon::Add, theme::primary);
        painter->setPen(theme::text);
        // The quantity fills the 44 px gap between minus.right()+1 and the plus button.
        painter->drawText(QRect(minus.right() + 1, minus.top(), kQuantityWidth, kIconButton),
                          Qt::AlignCenter,
                          QString::fromStdString(core::quantityText(
                              index.data(ProductsListModel::ChosenRole).toDouble())));
    }
    iconAt(buttonRect(cell, index, Button::Combo), Icon::List, theme::accent);

    // "Adicionar".
    const bool enabled = index.data(ProductsListModel::ChosenRole).toDouble() != 0;
    QPainterPath button;
    button.addRoundedRect(add, 6, 6);
    painter->fillPath(button, enabled ? theme::primary : theme::disabled);
    painter->setPen(theme::onFill);
    painter->setFont(bold);
    painter->drawText(add, Qt::AlignCenter, QStringLiteral("Adicionar"));
    painter->restore();
}

bool ProductsListDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                       const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    // Only a left-button release acts. Other events, presses included, fall through to the view's
    // normal handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    for (auto button : {Button::Minus, Button::Plus, Button::Combo, Button::Add}) {
        // Empty rects contain no point, so missing buttons are skipped. The rects never overlap,
        // so the loop order does not decide which button wins.
        if (buttonRect(option.rect, index, button).contains(at)) {
            emit buttonClicked(index.row(), button);
            return true;
        }
    }
    // A release anywhere else on the entry also counts and is consumed.
    emit entryClicked(index.row());
    return true;
}

ProductsListView::ProductsListView(QWidget* parent)
    : QListView(parent), model_(new ProductsListModel(this)),
      delegate_(new ProductsListDelegate(this)) {
    setObjectName(QStringLiteral("productsListView"));
    setModel(model_);
    setItemDelegate(delegate_);
    // Safe to declare, because sizeHint gives every row the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    connect(delegate_, &ProductsListDelegate::buttonClicked, this,
            [this](int row, ProductsListDelegate::Button button) {
                // The clicked row becomes current first, so the keyboard handling and the dialog's
                // focus logic follow the row the user touched.
                setCurrentIndex(model_->index(row));
                switch (button) {
                case ProductsListDelegate::Button::Minus:
                    model_->minus(row);
                    break;
                case ProductsListDelegate::Button::Plus:
                    model_->plus(row);
                    break;
                case ProductsListDelegate::Button::Combo:
                    emit comboRequested(row);
                    break;
                case ProductsListDelegate::Button::Add:
                    emit addRequested(row);
                    break;
                }
            });
    // A tap outside the buttons goes straight to addRequested, the same path as "Adicionar".
    connect(delegate_, &ProductsListDelegate::entryClicked, this, &ProductsListView::addRequested);
}

QRect ProductsListView::buttonRect(int row, ProductsListDelegate::Button button) const {
    const QModelIndex index = model_->index(row);
    // Uses the row's visualRect, so the result is in viewport coordinates and reflects the current
    // scroll.
    return ProductsListDelegate::buttonRect(visualRect(index), index, button);
}

void ProductsListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    const QString text = event->text();
    // Matched on the typed text rather than a key code, so any key producing "+" or "-" counts.
    // With no current row (-1), plus/minus find no item and do nothing.
    if (text == QLatin1String("+")) {
        model_->plus(row);
        return;
    }
    if (text == QLatin1String("-")) {
        model_->minus(row);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row >= 0)
            emit addRequested(row);
        return;
    case Qt::Key_Backspace:
        emit backToSearch();
        return;
    case Qt::Key_Up:
        // Up on the first row, or with no current row, returns to the search field instead of
        // staying put. Otherwise the list moves up normally.
        if (row <= 0) {
            emit backToSearch();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

} // namespace pdv::app
