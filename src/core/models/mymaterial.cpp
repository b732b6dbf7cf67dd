/*
 * Reads a Mymaterial with the same four keys and the same rules as Material, under its own label.
 * The list function maps a JSON list in order through recordsFromJsonArray.
 */
#include "core/models/mymaterial.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

Mymaterial Mymaterial::fromJson(const Json& json) {
    FieldReader r(json, "Mymaterial");
    Mymaterial m;
    m.id = r.intOrNull("id");
    m.name = r.textOrNull("name");
    // Both counts are read as integers and may be null.
    m.available = r.intOrNull("available");
    m.minimumQuantity = r.intOrNull("minimum_quantity");
    return m;
}

std::vector<Mymaterial> mymaterialsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Mymaterial>(list, "Mymaterial");
}

} // namespace pdv::core
