/*
 * Paints a cell as a pill-shaped badge when the model gives a valid QColor under colourRole, and
 * paints it normally otherwise. It first draws the item's background through the style with the
 * text removed, then draws the rounded rectangle and bold white text over it. sizeHint widens the
 * default size so the badge's padding fits.
 */
#include "app/views/reports/colour_badge_delegate.h"

#include <QApplication>
#include <QPainter>

namespace pdv::app {

void ColourBadgeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QVariant colour = index.data(colourRole);
    // No colour, or an invalid one, falls back to the default painting, text included.
    if (!colour.canConvert<QColor>() || !colour.value<QColor>().isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row's background (selection, alternating colour) first, then the badge.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The text is cleared so the style does not draw it underneath the badge.
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    const QFontMetrics metrics(font);
    // The badge is the text width plus 20 by the line height plus 8: text 60 pixels wide in a
    // 14-pixel font gives 80 × 22.
    const QSize size(metrics.horizontalAdvance(text) + 20, metrics.height() + 8);
    QRect badge(QPoint(0, 0), size);
    // Centred vertically in the cell, then pinned 6 pixels from its left edge.
    badge.moveCenter(option.rect.center());
    badge.moveLeft(option.rect.left() + 6);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour.value<QColor>());
    // A radius of half the height turns the ends into semicircles.
    painter->drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
    painter->setPen(Qt::white);
    painter->setFont(font);
    painter->drawText(badge, Qt::AlignCenter, text);
    painter->restore();
}

QSize ColourBadgeDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // 28 pixels cover the badge's 20 pixels of padding and its 6-pixel left offset.
    size.rwidth() += 28;
    return size;
}

} // namespace pdv::app
