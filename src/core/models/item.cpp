#include "core/models/item.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
std::optional<std::string> itemPrice(const FieldReader& r) {
    const Json& amount = r.at("amount");
    if (!amount.is_null() && !amount.is_string() && !amount.is_number_float()) {
        r.fail("amount", "real number, text or null");
    }
    std::optional<std::string> price = r.textOrNull("price");
    if (amount.is_number_float()) {
        return realText(amount.get<double>());
    }
    if (price) {
        return price;
    }
    return r.textOrNull("amount");
}
} // namespace

Item Item::fromJson(const Json& json) {
    FieldReader r(json, "Item");
    Item i;
    i.id = r.intOrNull("id");
    i.originId = r.intOrNull("origin_id");
    i.available = r.numberOrNumericText("available");
    i.captureWeightOnScale = r.boolOrNull("capture_weight_on_scale");
    i.name = r.textOrNull("name");
    i.price = itemPrice(r);
    i.photo = r.textOrNull("photo");
    i.cfop = r.textOrNull("cfop");
    i.ncmId = r.textOrNull("ncm_id");
    i.csosnId = r.textOrNull("csosn_id");
    i.pisId = r.textOrNull("pis_id");
    i.cofinsId = r.textOrNull("cofins_id");
    i.type = r.textOrNull("type");
    i.unitId = r.textOrNull("unit_id");
    if (const Json* components = r.listOfObjectsOrNull("items")) {
        i.items = r.copied("items", *components);
    }
    return i;
}

std::vector<Item> itensFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Item>(list, "Item");
}

} // namespace pdv::core
