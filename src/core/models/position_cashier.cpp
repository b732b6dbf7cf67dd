#include "core/models/position_cashier.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

PositionCashier PositionCashier::fromJson(const Json& json) {
    FieldReader r(json, "PositionCashier");
    PositionCashier p;
    p.id = r.intOrNull("id");
    p.outgoing = r.textOrNull("outgoing");
    p.pickup = r.textOr("pickup", "0.0");
    p.complement = r.textOrNull("complement");
    p.startAmount = r.textOrNull("start_amount");
    p.openedBy =
        FieldReader(r.requiredObject("opened_by"), "PositionCashier.opened_by").textOrNull("name");
    p.total = r.textForm("total");
    p.endAmount = r.textOr("end_amount", "0.0");
    p.deposit = r.textOr("deposit", "0.0");
    p.note = r.textOrNull("note");
    p.createdAt = r.textOrNull("created_at");
    p.updatedAt = r.textOrNull("updated_at");
    p.closedAt = r.textOrNull("closed_at");
    p.closing = r.textOr("closing", "0.0");
    const Json* payments = r.listOfObjectsOrNull("payments");
    if (!payments) {
        r.fail("payments", "list of objects");
    }
    p.payments = r.copied("payments", *payments);
    return p;
}

std::vector<PositionCashier> positionFromJsonArray(const Json& list) {
    return recordsFromJsonArray<PositionCashier>(list, "PositionCashier");
}

} // namespace pdv::core
