#pragma once

#include "core/json.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// An appointment; also one entry of an appointment's history (userName, changesToText).
struct Appointment {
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
    static Appointment fromJson(const Json& json);

    bool operator==(const Appointment&) const = default;
};

std::vector<Appointment> appointmentsFromJsonArray(const Json& list);

// An element of an appointment list that did not convert: where it was, its id when it carried an
// integer one, and why (for the diagnostic log).
struct UnreadableAppointment {
    std::size_t index = 0;
    std::optional<std::int64_t> id;
    std::string reason;

    bool operator==(const UnreadableAppointment&) const = default;
};

// The calendar's reading of an appointment list: every element that converts, in order, and the
// ones that do not, so that one bad appointment hides only itself. Anything but a list still fails
// the whole conversion.
struct AppointmentList {
    std::vector<Appointment> appointments;
    std::vector<UnreadableAppointment> unreadable;
};

AppointmentList readableAppointmentsFromJsonArray(const Json& list);

} // namespace pdv::core
