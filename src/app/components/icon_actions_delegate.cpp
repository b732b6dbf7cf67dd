/*
 * An item delegate that draws a cell's icon buttons itself and hit-tests them, without creating
 * any widgets. The Slots callback is asked for the cell's slots on every paint, size hint, click
 * and tooltip request, so its result should be cheap to produce. Each slot takes a fixed 36-pixel
 * place, counted leftwards from the cell's right edge, and slotRect supplies that geometry to both
 * drawing and hit-testing. A left-button release over a shown slot emits clicked with the index
 * and the slot number.
 */
#include "app/components/icon_actions_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace pdv::app {

IconActionsDelegate::IconActionsDelegate(Slots cells, QObject* parent)
    : QStyledItemDelegate(parent), slots_(std::move(cells)) {}

QRect IconActionsDelegate::slotRect(const QRect& cell, int count, int slot) const {
    // Slots are packed against the right edge; for example, a cell from x 200 to 299 with two
    // slots gives slot 0 at 228 to 263 and slot 1 at 264 to 299.
    const int left = cell.right() - count * slotWidth + 1 + slot * slotWidth;
    return QRect(left, cell.top(), slotWidth, cell.height());
}

void IconActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The text is cleared so only the background and selection are drawn, never the model's
    // display text.
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter, widget);
    const auto cells = slots_(index);
    const int count = int(cells.size());
    // The icons are rendered at the device's pixel ratio so they stay sharp on high-density
    // screens; without a paint device the ratio is 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    for (int i = 0; i < count; ++i) {
        // A hidden slot still counts in count, so its place stays blank and the icons after it
        // keep their positions.
        if (!cells[std::size_t(i)].shown)
            continue;
        const QRect area = slotRect(option.rect, count, i);
        const QPixmap pixmap =
            icons::pixmap(cells[std::size_t(i)].icon, cells[std::size_t(i)].colour, 22, ratio);
        // The logical size is used so that centring works in the same coordinates as the cell
        // rectangle.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size), pixmap);
    }
}

QSize IconActionsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // The width fits every slot plus 8 pixels, for example 3 × 36 + 8 = 116, and the height is at
    // least 36.
    return {int(slots_(index).size()) * slotWidth + 8, std::max(base.height(), 36)};
}

int IconActionsDelegate::slotAt(const QRect& rect, const QModelIndex& index,
                                const QPoint& point) const {
    const auto cells = slots_(index);
    const int count = int(cells.size());
    for (int i = 0; i < count; ++i) {
        // Hidden slots are never hit, so clicking a blank place does nothing.
        if (cells[std::size_t(i)].shown && slotRect(rect, count, i).contains(point))
            return i;
    }
    return -1;
}

bool IconActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // The action fires on release rather than press, and only for the left button; consuming the
    // event keeps the view from treating it further.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int slot = slotAt(option.rect, index, mouse->position().toPoint());
            if (slot >= 0) {
                emit clicked(index, slot);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool IconActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Outside any shown slot, the tooltip falls back to the default delegate behaviour.
    const int slot = slotAt(option.rect, index, event->pos());
    if (slot >= 0) {
        QToolTip::showText(event->globalPos(), slots_(index)[std::size_t(slot)].tip, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace pdv::app
