/*
 * Builds one EntriesCashier record from a JSON object through FieldReader, and a list of them
 * through recordsFromJsonArray. Nested objects get their own FieldReader whose record name
 * includes the key, so a failure message points at the nested field.
 */
#include "core/models/entries_cashier.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
// The "name" of the object under key; "-" when null or absent.
std::optional<std::string> nameOrDash(const FieldReader& r, std::string_view key,
                                      std::string_view record) {
    // An absent or null object gives "-", but a present object without "name" gives nullopt, not
    // "-".
    if (const Json* object = r.objectOrNull(key)) {
        return FieldReader(*object, record).textOrNull("name");
    }
    return std::string("-");
}
} // namespace

EntriesCashier EntriesCashier::fromJson(const Json& json) {
    FieldReader r(json, "EntriesCashier");
    EntriesCashier e;
    e.id = r.intOrNull("id");
    e.saleId = r.intOrNull("sale_id");
    e.category = nameOrDash(r, "category", "EntriesCashier.category");
    e.paymentMethod =
        nameOrDash(r, "company_payment_method", "EntriesCashier.company_payment_method");
    e.createdBy =
        FieldReader(r.requiredObject("created_by"), "EntriesCashier.created_by").textOrNull("name");
    e.description = r.textOr("description", "-");
    e.operation = r.textOrNull("operation");
    // realOrNull refuses a JSON integer, so an amount written as 5 fails while 5.0 passes; null or
    // absent gives 0.0.
    e.amount = r.realOrNull("amount").value_or(0.0);
    e.createdAt = r.requiredBackendTimestamp("created_at");
    return e;
}

std::vector<EntriesCashier> entriesCashierFromJsonArray(const Json& list) {
    return recordsFromJsonArray<EntriesCashier>(list, "EntriesCashier");
}

} // namespace pdv::core
