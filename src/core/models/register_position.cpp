/*
 * Reads a cash register position into a RegisterPosition with an ElementReader. Text amounts
 * default to "0.0", total keeps its text form, and opened_by and payments are required. fromJson
 * and registerPositionsFromJsonArray pass the value labelled "RegisterPosition" to the shared
 * helpers.
 */
#include "core/models/register_position.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> RegisterPosition recordFromElement<RegisterPosition>(const JsonElement& json) {
    ElementReader r(json, "RegisterPosition");
    RegisterPosition p;
    p.id = r.intOrNull("id");
    p.outgoing = r.textOrNull("outgoing");
    // A null or absent pickup becomes "0.0", and the same holds for end_amount, deposit and
    // closing below.
    p.pickup = r.textOr("pickup", "0.0");
    p.complement = r.textOrNull("complement");
    p.startAmount = r.textOrNull("start_amount");
    p.openedBy = ElementReader(r.requiredObject("opened_by"), "RegisterPosition.opened_by")
                     .textOrNull("name");
    // Per the header, a number gives its digits and a missing value gives "null".
    p.total = r.textForm("total");
    p.endAmount = r.textOr("end_amount", "0.0");
    p.deposit = r.textOr("deposit", "0.0");
    p.note = r.textOrNull("note");
    p.createdAt = r.textOrNull("created_at");
    p.updatedAt = r.textOrNull("updated_at");
    p.closedAt = r.textOrNull("closed_at");
    p.closing = r.textOr("closing", "0.0");
    // A missing or null list throws, so the record always carries a payments array.
    const auto payments = r.listOfObjectsOrNull("payments");
    if (!payments) {
        r.fail("payments", "list of objects");
    }
    p.payments = r.copied("payments", *payments);
    return p;
}

RegisterPosition RegisterPosition::fromJson(const Json& json) {
    return recordFromJsonValue<RegisterPosition>(json, "RegisterPosition");
}

std::vector<RegisterPosition> registerPositionsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<RegisterPosition>(list, "RegisterPosition");
}

} // namespace pdv::core
