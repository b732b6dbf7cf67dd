/*
 * Builds a FinanceEntry from one backend object by reading each key through an ElementReader
 * labelled "FinanceEntry". fromJson and financeEntriesFromJsonArray pass the value and that same
 * label to the shared recordFromJsonValue and recordsFromJsonValue helpers, and the specialization
 * here supplies the reading of each key.
 */
#include "core/models/finance_entry.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> FinanceEntry recordFromElement<FinanceEntry>(const JsonElement& json) {
    ElementReader r(json, "FinanceEntry");
    FinanceEntry e;
    e.id = r.intOrNull("id");
    e.unitId = r.intOrNull("unit_id");
    e.categoryId = r.intOrNull("category_id");
    e.createdById = r.intOrNull("created_by_id");
    e.cashierId = r.intOrNull("cashier_id");
    e.paymentMetodId = r.intOrNull("payment_metod_id");
    e.relatableId = r.intOrNull("relatable_id");
    // The amount is read with numberOrNumericText, which accepts either a number or a numeric text
    // for this key.
    e.amount = r.numberOrNumericText("amount");
    e.description = r.textOrNull("description");
    e.status = r.textOrNull("status");
    e.operation = r.textOrNull("operation");
    e.createdByName = r.textOrNull("created_by_name");
    e.relatableType = r.textOrNull("relatable_type");
    // Only created_at and updated_at are required, and the header says a missing one throws.
    // deleted_at may be null, and due_date is read as a plain date.
    e.createdAt = r.requiredBackendTimestamp("created_at");
    e.updatedAt = r.requiredBackendTimestamp("updated_at");
    e.dueDate = r.dateOrNull("due_date");
    e.deletedAt = r.backendTimestampOrNull("deleted_at");
    // "created_by" must be an object. It is kept whole as JSON rather than read into fields, while
    // created_by_id and created_by_name come from their own keys.
    e.createdBy = r.copied("created_by", r.requiredObject("created_by"));
    return e;
}

FinanceEntry FinanceEntry::fromJson(const Json& json) {
    return recordFromJsonValue<FinanceEntry>(json, "FinanceEntry");
}

std::vector<FinanceEntry> financeEntriesFromJsonArray(const Json& list) {
    return recordsFromJsonValue<FinanceEntry>(list, "FinanceEntry");
}

} // namespace pdv::core
