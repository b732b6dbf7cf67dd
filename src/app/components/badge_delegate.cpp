/*
 * Paints status cells as coloured pills or bars, and styles QLabels as matching badges. The colour
 * comes from `colourRole` when the model supplies a QColor there; otherwise it comes from
 * `colourOf`'s fixed status words. An invalid colour means the base delegate paints the cell
 * unchanged.
 */
#include "app/components/badge_delegate.h"

#include "app/style/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace pdv::app {

BadgeDelegate::BadgeDelegate(QObject* parent, Shape shape)
    : QStyledItemDelegate(parent), shape_(shape) {}

QColor BadgeDelegate::colourOf(const QString& label) {
    // Only exact, case-sensitive matches count. Any other label, an empty one included, has no
    // colour.
    if (label == QLatin1String("REALIZADA") || label == QLatin1String("REALIZADO"))
        return theme::success;
    if (label == QLatin1String("CANCELADA"))
        return theme::danger;
    return {};
}

QColor BadgeDelegate::colourAt(const QModelIndex& index) const {
    const QVariant given = index.data(colourRole);
    // A model colour overrides the status word. Only a value convertible to QColor is taken.
    if (given.canConvert<QColor>())
        return given.value<QColor>();
    return colourOf(index.data().toString());
}

void BadgeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QColor colour = colourAt(index);
    // The Bar shape keeps the normal cell painting, text included, and overlays a 5-pixel strip
    // inset 4 from the left and 6 from the top and bottom.
    if (shape_ == Shape::Bar) {
        QStyledItemDelegate::paint(painter, option, index);
        if (colour.isValid())
            painter->fillRect(
                QRect(option.rect.left() + 4, option.rect.top() + 6, 5, option.rect.height() - 12),
                colour);
        return;
    }
    if (!colour.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection (alternating colour too), without its text.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QString label = index.data().toString();
    QFont font = option.font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    const QFontMetrics metrics(font);
    // The badge is the text width plus 10 pixels on each side and the font height plus 4 above and
    // below. It is centred vertically, then placed 8 pixels from the cell's left edge.
    QRect badge(QPoint(0, 0), QSize(metrics.horizontalAdvance(label) + 20, metrics.height() + 8));
    badge.moveCenter(option.rect.center());
    badge.moveLeft(option.rect.left() + 8);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A radius of half the height gives fully rounded ends.
    path.addRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
    painter->fillPath(path, colour);
    painter->setFont(font);
    painter->setPen(theme::onFill);
    painter->drawText(badge, Qt::AlignCenter, label);
    painter->restore();
}

QSize BadgeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // 28 is the badge's 20 pixels of padding plus its 8-pixel inset, so the label is not clipped.
    if (shape_ == Shape::Pill)
        size.rwidth() += 28;
    return size;
}

void styleBadge(QLabel* label) {
    const QColor colour = BadgeDelegate::colourOf(label->text());
    // A label with no status colour is hidden and its background made transparent.
    label->setVisible(colour.isValid());
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold;"
                                        " border-radius: 10px; padding: 2px 10px; }")
                             .arg(colour.isValid() ? colour.name() : QStringLiteral("transparent"),
                                  theme::onFill.name()));
}

} // namespace pdv::app
