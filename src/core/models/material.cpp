/*
 * Reads a Material's id, name and integer stock counts with a FieldReader. materialsFromJsonArray
 * maps a JSON list of them in order through recordsFromJsonArray.
 */
#include "core/models/material.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

Material Material::fromJson(const Json& json) {
    FieldReader r(json, "Material");
    Material m;
    m.id = r.intOrNull("id");
    m.name = r.textOrNull("name");
    // Stock counts are integers here, while Item and Product accept a real or numeric-text
    // available.
    m.available = r.intOrNull("available");
    m.minimumQuantity = r.intOrNull("minimum_quantity");
    return m;
}

std::vector<Material> materialsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Material>(list, "Material");
}

} // namespace pdv::core
