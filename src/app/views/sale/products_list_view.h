#pragma once

#include "core/models/item.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <vector>

namespace pdv::app {

// The found items of the product search with the quantity chosen for each. The chosen quantities
// live as long as the list: a new search keeps those of items seen before.
class ProductsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ChosenRole = Qt::UserRole + 1, PriceRole, WeighedRole, ComboRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    void setItems(std::vector<core::Item> items);
    const std::vector<core::Item>& items() const { return items_; }
    const core::Item* itemAt(int row) const;
    double chosen(int row) const;
    void setChosen(int row, double quantity);
    // The plus and minus buttons of an entry; false when nothing changed.
    bool plus(int row);
    bool minus(int row);
    void setPicture(std::int64_t itemId, const QPixmap& picture);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<core::Item> items_;
    QHash<std::int64_t, double> chosen_;
    QHash<std::int64_t, QPixmap> pictures_;
};

// One entry of the list: picture, name with "COD: id", the price, minus / quantity / plus (not
// for a weighed item), the combo's list button, and "Adicionar" (enabled while the quantity is
// not 0).
class ProductsListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Button { Minus, Plus, Combo, Add };

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a button of the entry in `cell` lies; empty when the entry has no such button.
    static QRect buttonRect(const QRect& cell, const QModelIndex& index, Button button);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void buttonClicked(int row, ProductsListDelegate::Button button);
    void entryClicked(int row);
};

// `ProductsListView`, the sale variant: the entries of the search. Keys: Up and Down move, "+" and
// "-" change the chosen quantity, Enter or Space adds the entry, Backspace goes back to typing.
class ProductsListView : public QListView {
    Q_OBJECT
public:
    explicit ProductsListView(QWidget* parent = nullptr);

    ProductsListModel* productsModel() const { return model_; }
    ProductsListDelegate* delegate() const { return delegate_; }
    // A button of the entry at `row`, in viewport coordinates.
    QRect buttonRect(int row, ProductsListDelegate::Button button) const;

signals:
    void addRequested(int row);
    void comboRequested(int row);
    void backToSearch();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProductsListModel* model_;
    ProductsListDelegate* delegate_;
};

} // namespace pdv::app
