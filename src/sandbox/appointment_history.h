#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::sandbox {

// One appointment as people read it in its history (names, not ids; times already as text).
struct AppointmentFacts {
    std::string status; // SCHEDULED, CONFIRMED, CANCELED
    std::string professional;
    std::string service;
    std::string customer;
    std::string start;
    std::string end;
    std::string note;
};

std::string escapeHtml(std::string_view text);
std::string statusWord(std::string_view status); // "Agendado", "Confirmado", "Cancelado"

// The HTML fragment recorded when an appointment is created.
std::string creationHtml(const AppointmentFacts& facts);
// One paragraph per changed fact; empty when nothing changed.
std::string changesHtml(const AppointmentFacts& before, const AppointmentFacts& after);

} // namespace pdv::sandbox
