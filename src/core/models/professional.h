#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A user of the unit: operator, salesman or professional.
struct Professional {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> profile;
    std::optional<std::string> avatarUrl;
    std::optional<std::string> email;
    std::optional<std::string> username;

    static Professional fromJson(const Json& json);
    // The same six keys, in the same order.
    Json toJson() const;

    bool operator==(const Professional&) const = default;
};

std::vector<Professional> professionalsFromJsonArray(const Json& list);

} // namespace pdv::core
