#pragma once

#include "core/json.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One finance entry, as the entries list shows it.
struct FinanceEntry {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> unitId;
    std::optional<std::int64_t> categoryId;
    std::optional<std::int64_t> createdById;
    std::optional<std::int64_t> cashierId;
    std::optional<std::int64_t> paymentMetodId;
    std::optional<std::int64_t> relatableId;
    std::optional<double> amount;
    std::optional<std::string> description;
    std::optional<std::string> status;
    std::optional<std::string> operation;
    std::optional<std::string> createdByName;
    std::optional<std::string> relatableType;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<DateTime> dueDate;
    std::optional<DateTime> deletedAt;
    // The creator object, as the backend sends it.
    Json createdBy = Json::object();

    // Throws ConversionError on a value of a type that is not accepted or a missing "created_by",
    // "created_at" or "updated_at".
    static FinanceEntry fromJson(const Json& json);

    bool operator==(const FinanceEntry&) const = default;
};

std::vector<FinanceEntry> financeEntriesFromJsonArray(const Json& list);

} // namespace pdv::core
