#pragma once

#include <QStyledItemDelegate>

class QLabel;

namespace pdv::app {

// Draws a cell's status in colour, in one of two shapes:
// - `Pill`: the cell's text in white bold on a rounded badge;
// - `Bar`: a narrow bar at the cell's left edge (the word stays in the tooltip).
// The colour is the one the model gives under `colourRole` (a QColor); without one it is the colour
// of the sale status the text names (green for "REALIZADA" and "REALIZADO", red for "CANCELADA").
// A cell without a colour is drawn as usual, and an empty one stays blank.
class BadgeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Shape { Pill, Bar };
    static constexpr int colourRole = Qt::UserRole + 40;

    explicit BadgeDelegate(QObject* parent = nullptr, Shape shape = Shape::Pill);

    // The badge colour of a sale status label; invalid for none.
    static QColor colourOf(const QString& label);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor colourAt(const QModelIndex& index) const;

    Shape shape_;
};

// A QLabel styled as the same badge (the details dialog's title); hidden without a colour.
void styleBadge(QLabel* label);

} // namespace pdv::app
