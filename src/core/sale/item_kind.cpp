/*
 * Maps the backend's type text to an ItemKind by exact, case-sensitive match, so "product" and an
 * absent type are both a Service.
 */
#include "core/sale/item_kind.h"

namespace pdv::core {

ItemKind itemKindOf(std::string_view type) {
    if (type == "Product")
        return ItemKind::Product;
    if (type == "Combo")
        return ItemKind::Combo;
    return ItemKind::Service;
}

ItemKind itemKindOf(const Item& item) {
    return item.type ? itemKindOf(std::string_view(*item.type)) : ItemKind::Service;
}

} // namespace pdv::core
