#pragma once

#include "core/json.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One cash register, as the cash-register list shows it.
struct Cashier {
    std::optional<std::int64_t> id;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<std::string> startAmount;
    std::optional<std::string> totalAmount;
    // The "abbr_name" of who opened it.
    std::optional<std::string> openedBy;
    // The "abbr_name" of who closed it; "-" while it is open.
    std::optional<std::string> closedBy = std::string("-");
    std::optional<std::string> endAmount;

    // Throws ConversionError on a value of a type that is not accepted or a missing "created_at",
    // "updated_at" or "opened_by".
    static Cashier fromJson(const Json& json);

    bool operator==(const Cashier&) const = default;
};

// The open cash register, or none (id -1).
struct CheckCashier {
    std::optional<std::int64_t> id;
    std::optional<DateTime> createdAt;
    std::optional<std::string> startAmount;

    // The id that stands for "no open cash register".
    static constexpr std::int64_t noneOpen = -1;

    static CheckCashier fromJson(const Json& json);

    bool operator==(const CheckCashier&) const = default;
};

std::vector<Cashier> cashiersFromJsonArray(const Json& list);

} // namespace pdv::core
