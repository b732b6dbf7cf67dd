#pragma once

#include "core/json.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// An appointment; also one entry of an appointment's history (userName, changesToText).
struct AppoitmentModel {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> professionalId;
    std::optional<std::int64_t> serviceId;
    std::optional<std::int64_t> createdById;
    std::optional<std::int64_t> updatedById;
    std::optional<std::string> note;
    std::optional<std::string> status;
    // ISO-8601 texts, kept as the backend wrote them.
    std::optional<std::string> startedAt;
    std::optional<std::string> endedAt;
    std::optional<std::string> deletedAt;
    std::optional<std::string> customerFederalTaxId;
    std::optional<std::string> customerName;
    std::optional<std::string> customerPhone;
    std::optional<std::string> customerEmail;
    std::optional<std::string> userName;
    std::optional<std::string> changesToText;
    DateTime createdAt;

    // Throws ConversionError on a value of a type that is not accepted or a missing "created_at".
    static AppoitmentModel fromJson(const Json& json);

    bool operator==(const AppoitmentModel&) const = default;
};

std::vector<AppoitmentModel> appointementsFromJsonArray(const Json& list);

} // namespace pdv::core
