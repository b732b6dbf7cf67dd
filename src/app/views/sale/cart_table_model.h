#pragma once

#include "core/sale/cart.h"

#include <QAbstractTableModel>

namespace pdv::app {

// The items table over the cart: one row per cart row, columns "Cód", "Produto/Serviço", "Preço",
// "Qtd.", "Desc.", "Subtotal" and the untitled actions column. Every change of the cart goes
// through here, so the view hears of exactly the rows that changed.
class CartTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Name, Price, Quantity, Discount, Subtotal, Actions, ColumnCount };
    enum Role { WeighedRole = Qt::UserRole + 1, ComboRole, CanDiscountRole };

    explicit CartTableModel(QObject* parent = nullptr);

    const core::Cart& cart() const { return cart_; }

    // `addToCart`: adds or merges (the cart's rule); gives the row that changed or was added.
    int addRow(const core::CartItem& item);
    bool increaseQuantity(int row);
    // Minus at quantity 1 removes the row at once. Neither changes a weighed row.
    bool decreaseQuantity(int row);
    // The weight dialog's answer for a weighed row.
    bool reweigh(int row, double kilograms);
    bool destroyRow(int row);
    bool applyDiscount(int row, double discount, const QString& reason);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The rows changed in any way: the totals are due again.
    void cartChanged();

private:
    void rowChanged(int row);

    core::Cart cart_;
};

} // namespace pdv::app
