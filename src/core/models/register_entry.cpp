/*
 * Reads one cash register movement with an ElementReader. The category and payment method are
 * reduced to their names by nameOrDash. Missing values fall back to "-" or 0.0, but created_by and
 * created_at must be present. fromJson and the list function pass the value labelled
 * "RegisterEntry" to the shared helpers.
 */
#include "core/models/register_entry.h"

#include "core/models/element_reader.h"

namespace pdv::core {

namespace {
// The "name" of the object under key; "-" when null or absent.
std::optional<std::string> nameOrDash(const ElementReader& r, std::string_view key,
                                      std::string_view record) {
    // Example: {"category": {"name": "Rent"}} gives "Rent". A null or absent category gives "-".
    // An object whose name is null gives nullopt, not "-".
    if (const auto object = r.objectOrNull(key)) {
        return ElementReader(*object, record).textOrNull("name");
    }
    return std::string("-");
}
} // namespace

template <> RegisterEntry recordFromElement<RegisterEntry>(const JsonElement& json) {
    ElementReader r(json, "RegisterEntry");
    RegisterEntry e;
    e.id = r.intOrNull("id");
    e.saleId = r.intOrNull("sale_id");
    e.category = nameOrDash(r, "category", "RegisterEntry.category");
    e.paymentMethod =
        nameOrDash(r, "company_payment_method", "RegisterEntry.company_payment_method");
    // "created_by" must be an object, and only its "name" is kept.
    e.createdBy = ElementReader(r.requiredObject("created_by"), "RegisterEntry.created_by")
                      .textOrNull("name");
    e.description = r.textOr("description", "-");
    e.operation = r.textOrNull("operation");
    // amount must be a real or null, and null or absent becomes 0.0.
    e.amount = r.realOrNull("amount").value_or(0.0);
    e.createdAt = r.requiredBackendTimestamp("created_at");
    return e;
}

RegisterEntry RegisterEntry::fromJson(const Json& json) {
    return recordFromJsonValue<RegisterEntry>(json, "RegisterEntry");
}

std::vector<RegisterEntry> registerEntriesFromJsonArray(const Json& list) {
    return recordsFromJsonValue<RegisterEntry>(list, "RegisterEntry");
}

} // namespace pdv::core
