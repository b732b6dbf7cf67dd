/*
 * Builds the sale screen's Item from a backend object with an ElementReader. The fiscal keys are
 * read only so that a wrong type still fails, and their values are then dropped. The price comes
 * from itemPrice, which chooses among three sources. fromJson and itemsFromJsonArray hand the
 * value to the shared helpers with the label "Item".
 */
#include "core/models/item.h"

#include "core/models/element_reader.h"
#include "core/models/field_reader.h"

namespace pdv::core {

namespace {
// Example: amount 12.5 gives "12.5" even when "price" is set. Amount "12,50" with price "13" gives
// "13". Amount "12,50" with a null price gives "12,50".
std::optional<std::string> itemPrice(const ElementReader& r) {
    const JsonElement amount = r.at("amount");
    const bool real = amount.type() == simdjson::dom::element_type::DOUBLE;
    // Only a DOUBLE element counts as real, so an integer amount such as 12 is rejected here as
    // well.
    if (!amount.is_null() && !amount.is_string() && !real) {
        r.fail("amount", "real number, text or null");
    }
    // "price" is read before the branch so that its type is checked even when a real amount wins.
    std::optional<std::string> price = r.textOrNull("price");
    if (real) {
        return realText(amount.get_double().value_unsafe());
    }
    if (price) {
        return price;
    }
    return r.textOrNull("amount");
}
} // namespace

template <> Item recordFromElement<Item>(const JsonElement& element) {
    ElementReader r(element, "Item");
    Item i;
    i.id = r.intOrNull("id");
    (void)r.intOrNull("origin_id");
    i.available = r.numberOrNumericText("available");
    i.captureWeightOnScale = r.boolOrNull("capture_weight_on_scale");
    i.name = r.textOrNull("name");
    i.price = itemPrice(r);
    i.photo = r.textOrNull("photo");
    for (const char* fiscalKey : {"cfop", "ncm_id", "csosn_id", "pis_id", "cofins_id"}) {
        (void)r.textOrNull(fiscalKey);
    }
    i.type = r.textOrNull("type");
    (void)r.textOrNull("unit_id");
    // When the key is null or absent, items stays nullopt. Only a list of objects gets copied.
    if (const auto components = r.listOfObjectsOrNull("items")) {
        i.items = r.copied("items", *components);
    }
    return i;
}

Item Item::fromJson(const Json& json) {
    return recordFromJsonValue<Item>(json, "Item");
}

std::vector<Item> itemsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Item>(list, "Item");
}

} // namespace pdv::core
