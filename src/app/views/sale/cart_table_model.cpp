/*
 * Exposes the sale's cart as a Qt table model. The cart object keeps the rows and their rules, and
 * each changing method calls it and then raises the matching model signals. A change that keeps
 * the row count emits dataChanged across the whole row. Additions and removals wrap the cart call
 * in begin/end insert or remove, which Qt needs around any change in row count. Each success also
 * emits cartChanged, while a refusal returns false with no signal.
 */
#include "app/views/sale/cart_table_model.h"

#include "core/sale/item_kind.h"
#include "core/sale/sale_screen_rules.h"
#include "core/text/money_text.h"

namespace pdv::app {

namespace {

QString money(double amount) {
    return QString::fromStdString(core::moneyText(amount));
}

} // namespace

CartTableModel::CartTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// beginInsertRows must come before the cart adds anything, so the merge is predicted first: an
// item not flagged as weight-scale merges when some row already has its item id.
int CartTableModel::addRow(const core::CartItem& item) {
    const int before = rowCount();
    // Where the cart would put it: a merge changes an existing row, anything else appends.
    bool merges = false;
    if (item.weightScale != true) {
        for (const auto& row : cart_.rows())
            merges = merges || row.item_id == item.itemId;
    }
    if (!merges)
        beginInsertRows({}, before, before);
    // The cart's index is either the merged row or the new last row, and it is what the caller
    // gets back.
    const int row = int(cart_.addRow(item));
    if (merges)
        rowChanged(row);
    else
        endInsertRows();
    emit cartChanged();
    return row;
}

// The negative check comes first because casting -1 to size_t would give a huge index; the cart
// refuses other bad rows.
bool CartTableModel::increaseQuantity(int row) {
    if (row < 0 || !cart_.increaseQuantity(std::size_t(row)))
        return false;
    rowChanged(row);
    emit cartChanged();
    return true;
}

bool CartTableModel::decreaseQuantity(int row) {
    // Weighed rows cannot be stepped down; their quantity changes only through reweigh.
    if (row < 0 || row >= rowCount() || cart_.rows()[std::size_t(row)].isWeighed())
        return false;
    // Above 1 the row only changes (2 becomes 1); at 1 the step removes the row, so the removal
    // signals surround the cart call.
    if (cart_.rows()[std::size_t(row)].quantity > 1) {
        cart_.decreaseQuantity(std::size_t(row));
        rowChanged(row);
    } else {
        beginRemoveRows({}, row, row);
        cart_.decreaseQuantity(std::size_t(row));
        endRemoveRows();
    }
    emit cartChanged();
    return true;
}

bool CartTableModel::reweigh(int row, double kilograms) {
    if (row < 0 || !cart_.reweigh(std::size_t(row), kilograms))
        return false;
    rowChanged(row);
    emit cartChanged();
    return true;
}

bool CartTableModel::destroyRow(int row) {
    // Bounds are checked here because beginRemoveRows has to be called before the cart is asked.
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows({}, row, row);
    cart_.destroyRow(std::size_t(row));
    endRemoveRows();
    emit cartChanged();
    return true;
}

bool CartTableModel::applyDiscount(int row, double discount, const QString& reason) {
    if (row < 0 || !cart_.applyDiscount(std::size_t(row), discount, reason.toStdString()))
        return false;
    rowChanged(row);
    emit cartChanged();
    return true;
}

// Covers columns 0 to ColumnCount - 1, so Subtotal repaints along with the quantity or discount
// that changed.
void CartTableModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int CartTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(cart_.rows().size());
}

int CartTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CartTableModel::data(const QModelIndex& index, int role) const {
    // Guards against indexes left over from before a removal or from another model.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const core::CartRow& row = cart_.rows()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Code:
            return QString::number(row.item_id);
        case Name:
            // The cell shows tableNameText's form of the name, while the tooltip below gives the
            // full name.
            return QString::fromStdString(core::tableNameText(row.name));
        case Price:
            return money(row.amount);
        case Quantity:
            // cartQuantityText is told whether the row is weighed, so weighed and counted
            // quantities are formatted differently.
            return QString::fromStdString(core::cartQuantityText(row.quantity, row.isWeighed()));
        case Discount:
            return money(row.discount);
        case Subtotal:
            return money(row.subtotal);
        default:
            return QString();
        }
    case Qt::ToolTipRole:
        if (index.column() == Name)
            return QString::fromStdString(row.name);
        if (index.column() == Discount && !row.discount_reason.empty())
            return QString::fromStdString(row.discount_reason);
        if (index.column() == Quantity && row.isWeighed())
            return QStringLiteral("Peso da balança: \"+\" ou \"−\" abre a balança para corrigir");
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case Price:
        case Discount:
        case Subtotal:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Quantity:
            return QVariant::fromValue(Qt::AlignCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    // These custom roles come straight from the row or the cart; CanDiscountRole asks the cart for
    // each row.
    case WeighedRole:
        return row.isWeighed();
    case ComboRole:
        return core::isCombo(row);
    case CanDiscountRole:
        return cart_.canDiscount(std::size_t(index.row()));
    default:
        return {};
    }
}

QVariant CartTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole) {
        // One title per column in enum order; the last one is empty.
        static const char* const titles[] = {"Cód",   "Produto/Serviço", "Preço", "Qtd.",
                                             "Desc.", "Subtotal",        ""};
        return QString::fromUtf8(titles[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        switch (section) {
        case Price:
        case Discount:
        case Subtotal:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Quantity:
            return QVariant::fromValue(Qt::AlignCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

} // namespace pdv::app
