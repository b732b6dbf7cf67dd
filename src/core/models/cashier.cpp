#include "core/models/cashier.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

Cashier Cashier::fromJson(const Json& json) {
    FieldReader r(json, "Cashier");
    Cashier c;
    c.id = r.intOrNull("id");
    c.createdAt = r.requiredBackendTimestamp("created_at");
    c.updatedAt = r.requiredBackendTimestamp("updated_at");
    c.startAmount = r.textOrNull("start_amount");
    c.totalAmount = r.textOrNull("total_amount");
    c.openedBy =
        FieldReader(r.requiredObject("opened_by"), "Cashier.opened_by").textOrNull("abbr_name");
    if (const Json* closedBy = r.objectOrNull("closed_by")) {
        c.closedBy = FieldReader(*closedBy, "Cashier.closed_by").textOrNull("abbr_name");
    }
    c.endAmount = r.textOrNull("end_amount");
    return c;
}

CheckCashier CheckCashier::fromJson(const Json& json) {
    FieldReader r(json, "CheckCashier");
    CheckCashier c;
    c.id = r.intOrNull("id");
    c.createdAt = r.backendTimestampOrNull("created_at");
    c.startAmount = r.textOrNull("start_amount");
    return c;
}

std::vector<Cashier> cashiersFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Cashier>(list, "Cashier");
}

} // namespace pdv::core
