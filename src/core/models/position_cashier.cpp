/*
 * Reads a cash register position into a PositionCashier with an ElementReader. It uses the same
 * keys, defaults and required values as RegisterPosition. fromJson and positionFromJsonArray pass
 * the value labelled "PositionCashier" to the shared helpers.
 */
#include "core/models/position_cashier.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> PositionCashier recordFromElement<PositionCashier>(const JsonElement& json) {
    ElementReader r(json, "PositionCashier");
    PositionCashier p;
    p.id = r.intOrNull("id");
    p.outgoing = r.textOrNull("outgoing");
    // A null or absent pickup, end_amount, deposit or closing becomes the text "0.0" rather than
    // nullopt.
    p.pickup = r.textOr("pickup", "0.0");
    p.complement = r.textOrNull("complement");
    p.startAmount = r.textOrNull("start_amount");
    // "opened_by" must be an object, and only its "name" is kept. It is read under a nested label
    // so that errors name the inner object.
    p.openedBy = ElementReader(r.requiredObject("opened_by"), "PositionCashier.opened_by")
                     .textOrNull("name");
    // total keeps the value's text form instead of a number.
    p.total = r.textForm("total");
    p.endAmount = r.textOr("end_amount", "0.0");
    p.deposit = r.textOr("deposit", "0.0");
    p.note = r.textOrNull("note");
    p.createdAt = r.textOrNull("created_at");
    p.updatedAt = r.textOrNull("updated_at");
    p.closedAt = r.textOrNull("closed_at");
    p.closing = r.textOr("closing", "0.0");
    // "payments" is required: a null or absent value fails with "list of objects". The list is
    // then copied whole as JSON.
    const auto payments = r.listOfObjectsOrNull("payments");
    if (!payments) {
        r.fail("payments", "list of objects");
    }
    p.payments = r.copied("payments", *payments);
    return p;
}

PositionCashier PositionCashier::fromJson(const Json& json) {
    return recordFromJsonValue<PositionCashier>(json, "PositionCashier");
}

std::vector<PositionCashier> positionFromJsonArray(const Json& list) {
    return recordsFromJsonValue<PositionCashier>(list, "PositionCashier");
}

} // namespace pdv::core
