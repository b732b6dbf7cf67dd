/*
 * Reads a catalogue Product with an ElementReader and keeps every fiscal key as text. fromJson and
 * productsFromJsonArray pass the value labelled "Product" to the shared helpers.
 */
#include "core/models/product.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> Product recordFromElement<Product>(const JsonElement& json) {
    ElementReader r(json, "Product");
    Product p;
    p.id = r.intOrNull("id");
    // origin_id is read as an integer, while the other fiscal keys, unit_id included, are read as
    // text.
    p.originId = r.intOrNull("origin_id");
    // available may be a number or a numeric text, and the result is stored as a double.
    p.available = r.numberOrNumericText("available");
    p.captureWeightOnScale = r.boolOrNull("capture_weight_on_scale");
    p.name = r.textOrNull("name");
    p.price = r.textOrNull("price");
    p.photo = r.textOrNull("photo");
    p.cfop = r.textOrNull("cfop");
    p.ncmId = r.textOrNull("ncm_id");
    p.csosnId = r.textOrNull("csosn_id");
    p.pisId = r.textOrNull("pis_id");
    p.cofinsId = r.textOrNull("cofins_id");
    p.unitId = r.textOrNull("unit_id");
    return p;
}

Product Product::fromJson(const Json& json) {
    return recordFromJsonValue<Product>(json, "Product");
}

std::vector<Product> productsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Product>(list, "Product");
}

} // namespace pdv::core
