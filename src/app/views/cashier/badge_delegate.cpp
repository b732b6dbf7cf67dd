/*
 * Paints status cells as coloured rounded pills and styles plain labels the same way. colourOf
 * decides whether a text gets a badge at all: "REALIZADA" or "REALIZADO" map to the success
 * colour, "CANCELADA" to the danger colour, and any other text to an invalid QColor. Both paint
 * and styleBadge treat that invalid colour as "no badge". The delegate then falls back to default
 * painting, and the label hides itself.
 */
#include "app/views/cashier/badge_delegate.h"

#include "app/style/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace pdv::app {

// Exact, case-sensitive match. A default-constructed QColor is invalid, and callers test isValid()
// for that.
QColor BadgeDelegate::colourOf(const QString& label) {
    if (label == QLatin1String("REALIZADA") || label == QLatin1String("REALIZADO"))
        return theme::success;
    if (label == QLatin1String("CANCELADA"))
        return theme::danger;
    return {};
}

void BadgeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QString label = index.data().toString();
    const QColor colour = colourOf(label);
    // Unknown statuses keep the ordinary cell look with their plain text.
    if (!colour.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection, without its text.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    // Prefer the view's own style so per-widget style sheets apply, else the application style.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter, widget);
    QFont font = option.font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetrics metrics(font);
    // Eight pixels of padding on each side of the text. A label 60 px wide gives a pill 76 px wide
    // and text height plus 6 px tall.
    const int width = metrics.horizontalAdvance(label) + 16;
    const int height = metrics.height() + 6;
    // Left-aligned 10 px into the cell, vertically centred, nudged down 1 px.
    const QRect badge(option.rect.left() + 10, option.rect.center().y() - height / 2 + 1, width,
                      height);
    // save/restore keeps the antialiasing, font and pen changes from reaching cells painted later.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A radius of half the height turns both ends into full semicircles.
    path.addRoundedRect(badge, height / 2.0, height / 2.0);
    painter->fillPath(path, colour);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(badge, Qt::AlignCenter, label);
    painter->restore();
}

QSize BadgeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Adds 24 px to the plain-text width so the pill's 10 px offset and side padding are not
    // clipped.
    size.setWidth(size.width() + 24);
    return size;
}

void styleBadge(QLabel* label) {
    const QColor colour = BadgeDelegate::colourOf(label->text());
    // A label whose text has no badge colour is hidden, and its style falls back to a transparent
    // background.
    label->setVisible(colour.isValid());
    label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; font-weight: bold;"
                       " border-radius: 10px; padding: 2px 10px; }")
            .arg(colour.isValid() ? colour.name() : QStringLiteral("transparent")));
}

} // namespace pdv::app
