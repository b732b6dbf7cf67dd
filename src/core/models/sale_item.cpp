/*
 * Reads a sale line, and the combo components nested under it, with an ElementReader. SaleItem
 * names its fiscal keys csosn_id, pis_id, cofins_id and cfop, keeping them as text and origin_id
 * as an integer. ComboComponent reads csosn_id as an integer and uses pis_cst_id, cofins_cst_id
 * and cfop_id, with origin_id as text. The four fromJson and list functions pass the value with
 * each record's label to the shared helpers.
 */
#include "core/models/sale_item.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> ComboComponent recordFromElement<ComboComponent>(const JsonElement& json) {
    ElementReader r(json, "ComboComponent");
    ComboComponent c;
    c.id = r.intOrNull("id");
    c.itemId = r.intOrNull("item_id");
    c.usedPoints = r.intOrNull("used_points");
    c.parentId = r.intOrNull("parent_id");
    c.csosnId = r.intOrNull("csosn_id");
    c.itemType = r.textOrNull("item_type");
    c.itemName = r.textOrNull("item_name");
    c.discountReason = r.textOrNull("discount_reason");
    // A null or absent measurement becomes "UNID".
    c.measurementId = r.textOr("measurement_id", "UNID");
    c.pisCstId = r.textOrNull("pis_cst_id");
    c.cofinsCstId = r.textOrNull("cofins_cst_id");
    c.ncmId = r.textOrNull("ncm_id");
    c.cfopId = r.textOrNull("cfop_id");
    c.originId = r.textOrNull("origin_id");
    // Amounts are kept as numeric text, and a missing price, discount or subtotal takes its
    // default of 0.0.
    c.price = r.numericText("price", 0.0);
    c.discount = r.numericText("discount", 0.0);
    // qty has no default, so a missing quantity stays unset instead of being read as zero.
    c.qty = r.numericText("qty", std::nullopt);
    c.subtotal = r.numericText("subtotal", 0.0);
    return c;
}

template <> SaleItem recordFromElement<SaleItem>(const JsonElement& json) {
    ElementReader r(json, "SaleItem");
    SaleItem s;
    s.id = r.intOrNull("id");
    s.itemId = r.intOrNull("item_id");
    s.usedPoints = r.intOrNull("used_points");
    s.parentId = r.intOrNull("parent_id");
    s.originId = r.intOrNull("origin_id");
    s.itemType = r.textOrNull("item_type");
    s.itemName = r.textOrNull("item_name");
    s.discountReason = r.textOrNull("discount_reason");
    s.measurementId = r.textOr("measurement_id", "UNID");
    s.csosnId = r.textOrNull("csosn_id");
    s.pisId = r.textOrNull("pis_id");
    s.cofinsId = r.textOrNull("cofins_id");
    s.ncmId = r.textOrNull("ncm_id");
    s.cfop = r.textOrNull("cfop");
    s.price = r.numericText("price", 0.0);
    s.discount = r.numericText("discount", 0.0);
    s.qty = r.numericText("qty", std::nullopt);
    s.subtotal = r.numericText("subtotal", 0.0);
    // A combo line's components are converted in order with the ComboComponent reader above.
    s.items = r.records<ComboComponent>("items");
    return s;
}

// Throws ConversionError on the first value of a type that is not accepted, as the other record
// readers do.
SaleItem SaleItem::fromJson(const Json& json) {
    return recordFromJsonValue<SaleItem>(json, "SaleItem");
}

std::vector<SaleItem> saleItemsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<SaleItem>(list, "SaleItem");
}

ComboComponent ComboComponent::fromJson(const Json& json) {
    return recordFromJsonValue<ComboComponent>(json, "ComboComponent");
}

std::vector<ComboComponent> comboComponentsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<ComboComponent>(list, "ComboComponent");
}

} // namespace pdv::core
