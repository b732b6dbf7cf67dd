/*
 * Builds cash-register records: list entries through ElementReader on the parsed JSON form, and
 * the open-register check through FieldReader on `Json`. Both throw ConversionError on a field of
 * a type they do not accept.
 */
#include "core/models/cashier.h"

#include "core/models/element_reader.h"
#include "core/models/field_reader.h"

namespace pdv::core {

template <> Cashier recordFromElement<Cashier>(const JsonElement& json) {
    ElementReader r(json, "Cashier");
    Cashier c;
    c.id = r.intOrNull("id");
    c.createdAt = r.requiredBackendTimestamp("created_at");
    c.updatedAt = r.requiredBackendTimestamp("updated_at");
    c.startAmount = r.textOrNull("start_amount");
    c.totalAmount = r.textOrNull("total_amount");
    // opened_by must be an object, or the whole record fails; its abbr_name may still be null.
    c.openedBy =
        ElementReader(r.requiredObject("opened_by"), "Cashier.opened_by").textOrNull("abbr_name");
    // A null or missing closed_by keeps the default "-"; when present it must be an object, and
    // its abbr_name may still be null, which replaces the "-".
    if (const auto closedBy = r.objectOrNull("closed_by")) {
        c.closedBy = ElementReader(*closedBy, "Cashier.closed_by").textOrNull("abbr_name");
    }
    c.endAmount = r.textOrNull("end_amount");
    return c;
}

Cashier Cashier::fromJson(const Json& json) {
    return recordFromJsonValue<Cashier>(json, "Cashier");
}

// The open register check is a small answer: read from `Json`.
CheckCashier CheckCashier::fromJson(const Json& json) {
    FieldReader r(json, "CheckCashier");
    CheckCashier c;
    c.id = r.intOrNull("id");
    c.createdAt = r.backendTimestampOrNull("created_at");
    c.startAmount = r.textOrNull("start_amount");
    return c;
}

std::vector<Cashier> cashiersFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Cashier>(list, "Cashier");
}

} // namespace pdv::core
