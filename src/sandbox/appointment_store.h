#pragma once

#include "core/json.h"
#include "sandbox/appointment_history.h"
#include "sandbox/database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

struct AppointmentInput {
    std::optional<std::int64_t> customerId;
    std::int64_t professionalId = 0;
    std::int64_t serviceId = 0;
    std::string note;
    std::string status = "SCHEDULED";
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

// Checks the input against the unit (professional, service, customer, times, status); throws
// a 422 refusal naming what is wrong.
void validateAppointment(Database& db, std::int64_t companyId, const AppointmentInput& input);

// Stores a new appointment and its creation entry in the history.
std::int64_t insertAppointment(Database& db, std::int64_t companyId, const AppointmentInput& input,
                               std::int64_t userId, std::int64_t now);
// Applies the change and records what changed (nothing is recorded when nothing changed).
void updateAppointment(Database& db, std::int64_t id, const AppointmentInput& input,
                       std::int64_t userId, std::int64_t now);

core::Json appointmentJson(Database& db, std::int64_t id);
core::Json appointmentsJson(Database& db, std::int64_t companyId);
core::Json historyJson(Database& db, std::int64_t appointmentId);

} // namespace pdv::sandbox
