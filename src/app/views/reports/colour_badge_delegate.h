#pragma once

#include <QStyledItemDelegate>

namespace pdv::app {

// Draws a cell as a rounded badge: white bold text on the colour the model gives under
// `colourRole` (a QColor); a cell without a colour is drawn as usual.
class ColourBadgeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int colourRole = Qt::UserRole + 40;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace pdv::app
