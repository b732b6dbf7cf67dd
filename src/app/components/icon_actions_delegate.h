#pragma once

#include "app/style/icons.h"

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

namespace pdv::app {

// Draws a cell as a row of icon buttons at fixed places, right-aligned (a slot without an icon
// stays blank, so the icons of every row line up), and reports which one was clicked. Used by the
// action columns of the cash tables, where a widget per row would cost too much on long lists.
class IconActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Slot {
        Icon icon = Icon::Search;
        QColor colour;
        QString tip;
        bool shown = false;
    };
    // The slots of a cell, always the same number for a column.
    using Slots = std::function<std::vector<Slot>(const QModelIndex& index)>;

    explicit IconActionsDelegate(Slots cells, QObject* parent = nullptr);

    static constexpr int slotWidth = 36;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The slot under `point` in a cell of `rect`, or -1.
    int slotAt(const QRect& rect, const QModelIndex& index, const QPoint& point) const;

signals:
    void clicked(const QModelIndex& index, int slot);

private:
    QRect slotRect(const QRect& cell, int count, int slot) const;

    Slots slots_;
};

} // namespace pdv::app
