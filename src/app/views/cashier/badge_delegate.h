#pragma once

#include <QStyledItemDelegate>

class QLabel;

namespace pdv::app {

// Draws a sale's status as a badge: white text on green ("REALIZADA", "REALIZADO") or red
// ("CANCELADA"); any other text is drawn plain and an empty one leaves the cell blank.
class BadgeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The badge colour of a status label; invalid for none.
    static QColor colourOf(const QString& label);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A QLabel styled as the same badge (the details dialog's title); hidden without a colour.
void styleBadge(QLabel* label);

} // namespace pdv::app
