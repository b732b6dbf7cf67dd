/*
 * Converts a cart row to and from its JSON map form. cartRowToMap writes every field under a fixed
 * key. cartRowFromMap reads the fields back through the helpers required, decimal and text. Each
 * helper checks that its key is present and holds the right type, and on failure throws a local
 * MissingKey carrying a Portuguese message; the reader turns that message into the unexpected
 * result. weightScale is the only key the reader treats as optional, so a map written by
 * cartRowToMap passes every presence check.
 */
#include "core/sale/cart_row.h"

namespace pdv::core {

Json cartRowToMap(const CartRow& row) {
    Json map = Json::object();
    map["name"] = row.name;
    map["quantity"] = row.quantity;
    map["amount"] = row.amount;
    map["item_id"] = row.item_id;
    map["item_type"] = row.item_type;
    map["discount"] = row.discount;
    map["subtotal"] = row.subtotal;
    map["discount_reason"] = row.discount_reason;
    map["available"] = row.available;
    // An absent flag is written as JSON null rather than left out, so the key is always present in
    // the map.
    map["weightScale"] = row.weightScale ? Json(*row.weightScale) : Json(nullptr);
    map["items"] = row.items;
    return map;
}

namespace {

// Thrown only by the helpers below and caught in cartRowFromMap, so it never reaches callers.
struct MissingKey {
    std::string message;
};

// Returns a reference into map, so the map must outlive the result.
const Json& required(const Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        throw MissingKey{std::string("linha do carrinho sem \"") + key + "\""};
    }
    return *found;
}

double decimal(const Json& map, const char* key) {
    const Json& value = required(map, key);
    if (!value.is_number()) {
        throw MissingKey{std::string("\"") + key + "\" da linha do carrinho não é um número"};
    }
    // An integer JSON value also passes is_number, so "quantity": 2 reads as 2.0.
    return value.get<double>();
}

std::string text(const Json& map, const char* key) {
    const Json& value = required(map, key);
    if (!value.is_string()) {
        throw MissingKey{std::string("\"") + key + "\" da linha do carrinho não é um texto"};
    }
    return value.get<std::string>();
}

} // namespace

std::expected<CartRow, std::string> cartRowFromMap(const Json& map) {
    if (!map.is_object()) {
        return std::unexpected(std::string("a linha do carrinho não é um mapa"));
    }
    try {
        CartRow row;
        row.name = text(map, "name");
        row.quantity = decimal(map, "quantity");
        row.amount = decimal(map, "amount");
        // Checked here rather than through a helper because integers are required: 3.0 is refused
        // for item_id but accepted for any decimal key.
        const Json& id = required(map, "item_id");
        if (!id.is_number_integer()) {
            return std::unexpected(std::string("\"item_id\" da linha do carrinho não é inteiro"));
        }
        row.item_id = id.get<std::int64_t>();
        row.item_type = text(map, "item_type");
        row.discount = decimal(map, "discount");
        row.subtotal = decimal(map, "subtotal");
        row.discount_reason = text(map, "discount_reason");
        row.available = decimal(map, "available");
        // Read with find rather than required, so a missing key or a string such as "true" leaves
        // weightScale empty instead of failing.
        const auto weighed = map.find("weightScale");
        if (weighed != map.end() && weighed->is_boolean()) {
            row.weightScale = weighed->get<bool>();
        }
        // The value is copied before its type is checked; on failure the partly filled row is
        // discarded with the unexpected result.
        row.items = required(map, "items");
        if (!row.items.is_array()) {
            return std::unexpected(std::string("\"items\" da linha do carrinho não é uma lista"));
        }
        return row;
    } catch (const MissingKey& problem) {
        return std::unexpected(problem.message);
    }
}

} // namespace pdv::core
