#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace pdv::app {

class CartTableModel;

// The icon buttons drawn in the items table's cells.
enum class CartButton {
    ComboDetail, // the list icon after a combo's name
    Minus,       // "Qtd.": minus, not on weighed rows
    Plus,        // "Qtd.": plus, not on weighed rows
    Discount,    // the green money icon, not on combo rows
    Remove,      // the red bin icon
};

// Draws the items table's buttons and takes their clicks.
class CartItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where `button` lies in `cell` for the row of `index` (its texts measured with `metrics`);
    // empty when that row has none there.
    static QRect buttonRect(const QRect& cell, const QModelIndex& index, CartButton button,
                            const QFontMetrics& metrics);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void buttonClicked(int row, CartButton button);
};

// The items table: rows at least 40 pixels high, money right-aligned, the row buttons, and for an
// empty cart the words "Nenhum Item Adicionado" on the second of three blank rows. Keys: the
// arrows move the selected row, "+" and "-" change its quantity, Delete asks to remove it.
class CartTableView : public QTableView {
    Q_OBJECT
public:
    explicit CartTableView(CartTableModel* model, QWidget* parent = nullptr);

    CartItemDelegate* delegate() const { return delegate_; }
    // A button of `row`, in viewport coordinates (empty when the row has none).
    QRect buttonRect(int row, CartButton button) const;
    // The selected row, or -1.
    int selectedRow() const;
    void selectRowAt(int row);
    static QString emptyText() { return QStringLiteral("Nenhum Item Adicionado"); }

signals:
    void buttonClicked(int row, CartButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitColumns();

    CartTableModel* model_;
    CartItemDelegate* delegate_;
};

} // namespace pdv::app
