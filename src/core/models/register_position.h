#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The position of one cash register: its amounts as the backend writes them, and the totals per
// payment method.
struct RegisterPosition {
    std::optional<std::int64_t> id;
    std::optional<std::string> outgoing;
    std::string pickup = "0.0";
    std::optional<std::string> complement;
    std::optional<std::string> startAmount;
    // The "name" of who opened it.
    std::optional<std::string> openedBy;
    // The value's text form: a number gives its digits, a missing value "null".
    std::string total = "null";
    std::string endAmount = "0.0";
    std::string deposit = "0.0";
    std::optional<std::string> note;
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;
    std::optional<std::string> closedAt;
    std::string closing = "0.0";
    // The list of objects as the backend sends it (totals per payment method).
    Json payments = Json::array();

    // Throws ConversionError on a value of a type that is not accepted or a missing "opened_by" or
    // "payments".
    static RegisterPosition fromJson(const Json& json);

    bool operator==(const RegisterPosition&) const = default;
};

std::vector<RegisterPosition> registerPositionsFromJsonArray(const Json& list);

} // namespace pdv::core
