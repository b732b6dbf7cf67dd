/*
 * Loads a unit's catalogue items and renders them in three JSON shapes: itemJson, productJson and
 * serviceJson. Rows pass through one column list and rowItem into CatalogueItem, which every
 * renderer reads. sellableJson holds the fields that itemJson and productJson share. A combo also
 * lists its components, each looked up within a unit and shown both nested under "item" and flat.
 * Prices and quantities become text through moneyText and quantityText, and photos become URLs
 * through state.url.
 */
#include "sandbox/catalogue_view.h"

#include "sandbox/money.h"

#include <cstdio>

namespace pdv::sandbox {

namespace {

using core::Json;

// This column order fixes the indexes rowItem reads, so change both together.
const char* kCatalogueColumns =
    "id, type, name, price, available, minimum_quantity, capture_weight, "
    "barcode, photo, unit_id, ncm, cfop, csosn, pis, cofins, origin";

// Nullable columns become empty optionals. capture_weight becomes true for any nonzero value, and
// unit_id and origin are read as required values.
CatalogueItem rowItem(Statement& row) {
    CatalogueItem item;
    item.id = row.integer(0);
    item.type = row.text(1);
    item.name = row.text(2);
    item.price = row.optReal(3);
    item.available = row.optReal(4);
    item.minimumQuantity = row.optInteger(5);
    item.weighed = row.integer(6) != 0;
    item.barcode = row.optText(7);
    item.photo = row.optText(8);
    item.unitId = row.text(9);
    item.ncm = row.optText(10);
    item.cfop = row.optText(11);
    item.csosn = row.optText(12);
    item.pis = row.optText(13);
    item.cofins = row.optText(14);
    item.origin = row.integer(15);
    return item;
}

Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// A stored photo path becomes a full URL through state.url; an item with no photo gives null.
Json photoJson(SandboxState& state, const CatalogueItem& item) {
    return item.photo ? Json(state.url(*item.photo)) : Json(nullptr);
}

Json availableText(const std::optional<double>& available) {
    return available ? Json(quantityText(*available)) : Json(nullptr);
}

// "1" for whole quantities, "0.5" otherwise: as people write a combo's composition.
std::string shortQuantity(double qty) {
    // "%g" prints 1.0 as 1 and 0.5 as 0.5. It keeps six significant digits, so 0.3333333 prints as
    // 0.333333.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", qty);
    return buffer;
}

// All component rows are collected before any component item is loaded. Components keep their
// stored position order.
Json componentsJson(SandboxState& state, std::int64_t companyId, std::int64_t comboId) {
    auto row = state.db.prepare(
        "SELECT item_id, qty, subtotal FROM combo_components WHERE combo_id = ? ORDER BY position");
    row.bind(1, comboId);
    std::vector<std::tuple<std::int64_t, double, double>> parts;
    while (row.step())
        parts.emplace_back(row.integer(0), row.real(1), row.real(2));
    Json list = Json::array();
    for (auto [itemId, qty, subtotal] : parts) {
        // loadItem filters by unit, so a component item that is missing or belongs to another unit
        // is dropped from the list.
        auto part = loadItem(state.db, companyId, itemId);
        if (!part)
            continue;
        Json item = Json::object();
        item["id"] = part->id;
        item["type"] = part->type;
        item["name"] = part->name;
        item["price"] = part->price ? Json(moneyText(*part->price)) : Json(nullptr);
        item["available"] = availableText(part->available);
        item["photo"] = photoJson(state, *part);
        Json component = Json::object();
        component["item"] = item;
        // The same facts flat beside "item", for readers of the flat form.
        component["id"] = part->id;
        component["type"] = part->type;
        component["name"] = part->name;
        // The flat price reuses the nested value, so the two always agree.
        component["price"] = item["price"];
        component["qty"] = shortQuantity(qty);
        component["subtotal"] = moneyText(subtotal);
        list.push_back(std::move(component));
    }
    return list;
}

// The fields the item search and the product list share, in their order.
Json sellableJson(SandboxState& state, const CatalogueItem& item) {
    Json json = Json::object();
    json["id"] = item.id;
    json["origin_id"] = item.origin;
    json["available"] = availableText(item.available);
    json["capture_weight_on_scale"] = item.weighed;
    json["name"] = item.name;
    json["price"] = item.price ? Json(moneyText(*item.price)) : Json(nullptr);
    json["photo"] = photoJson(state, item);
    json["cfop"] = textOrNull(item.cfop);
    json["ncm_id"] = textOrNull(item.ncm);
    json["csosn_id"] = textOrNull(item.csosn);
    json["pis_id"] = textOrNull(item.pis);
    json["cofins_id"] = textOrNull(item.cofins);
    return json;
}

} // namespace

// Orders reverse-alphabetically by the type text, then by name, then by id.
std::vector<CatalogueItem> loadItems(Database& db, std::int64_t companyId) {
    auto row = db.prepare(std::string("SELECT ") + kCatalogueColumns +
                          " FROM items WHERE company_id = ? ORDER BY type DESC, name, id");
    row.bind(1, companyId);
    std::vector<CatalogueItem> items;
    while (row.step())
        items.push_back(rowItem(row));
    return items;
}

// Returns nothing when the id is unknown or belongs to another unit.
std::optional<CatalogueItem> loadItem(Database& db, std::int64_t companyId, std::int64_t id) {
    auto row = db.prepare(std::string("SELECT ") + kCatalogueColumns +
                          " FROM items WHERE company_id = ? AND id = ?");
    row.bind(1, companyId).bind(2, id);
    if (!row.step())
        return std::nullopt;
    return rowItem(row);
}

Json itemJson(SandboxState& state, const CatalogueItem& item) {
    Json json = sellableJson(state, item);
    json["type"] = item.type;
    json["unit_id"] = item.unitId;
    json["barcode"] = textOrNull(item.barcode);
    // A combo's components are looked up under the unit stored on the combo's own row, which is
    // read back from items by id.
    if (item.type == "Combo") {
        auto company = state.db.prepare("SELECT company_id FROM items WHERE id = ?");
        company.bind(1, item.id);
        company.step();
        json["items"] = componentsJson(state, company.integer(0), item.id);
    }
    return json;
}

Json productJson(SandboxState& state, const CatalogueItem& item) {
    Json json = sellableJson(state, item);
    json["unit_id"] = item.unitId;
    json["barcode"] = textOrNull(item.barcode);
    // minimum_quantity is null when unset, not zero.
    json["minimum_quantity"] = item.minimumQuantity ? Json(*item.minimumQuantity) : Json(nullptr);
    return json;
}

// Services use their own field names: amount instead of price, measurement_id for the unit, and
// origin_id as text rather than a number. available and courtesy_id are always null.
Json serviceJson(SandboxState& state, const CatalogueItem& item) {
    Json json = Json::object();
    json["id"] = item.id;
    json["available"] = nullptr;
    json["courtesy_id"] = nullptr;
    json["name"] = item.name;
    json["amount"] = item.price ? Json(moneyText(*item.price)) : Json(nullptr);
    json["origin_id"] = std::to_string(item.origin);
    json["photo_url"] = photoJson(state, item);
    json["cfop"] = textOrNull(item.cfop);
    json["ncm"] = textOrNull(item.ncm);
    json["csosn_id"] = textOrNull(item.csosn);
    json["pis_id"] = textOrNull(item.pis);
    json["cofins_id"] = textOrNull(item.cofins);
    json["measurement_id"] = item.unitId;
    return json;
}

} // namespace pdv::sandbox
