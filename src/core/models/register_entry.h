#pragma once

#include "core/json.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One movement of a cash register (expense, withdrawal, top-up or a sale's payment).
struct RegisterEntry {
    std::optional<std::int64_t> id;
    // Set when the movement comes from a sale.
    std::optional<std::int64_t> saleId;
    // The category's "name"; "-" without a category.
    std::optional<std::string> category = std::string("-");
    // The payment method's "name"; "-" without one.
    std::optional<std::string> paymentMethod = std::string("-");
    // The "name" of who made the movement.
    std::optional<std::string> createdBy;
    std::string description = "-";
    std::optional<std::string> operation;
    double amount = 0.0;
    DateTime createdAt;

    // Throws ConversionError on a value of a type that is not accepted or a missing "created_by"
    // or "created_at".
    static RegisterEntry fromJson(const Json& json);

    bool operator==(const RegisterEntry&) const = default;
};

std::vector<RegisterEntry> registerEntriesFromJsonArray(const Json& list);

} // namespace pdv::core
