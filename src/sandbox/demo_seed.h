#pragma once

#include "sandbox/database.h"

#include <cstdint>
#include <string>

namespace pdv::sandbox {

// Ids of the demonstration data that other parts and tests rely on.
namespace demo {
constexpr std::int64_t kNfceUnit = 1;     // issues NFC-e through the backend
constexpr std::int64_t kSatUnit = 2;      // issues CF-e through a SAT device
constexpr std::int64_t kOperatorUser = 1; // operador@kavrin.com.br, both units
constexpr std::int64_t kCashierUser = 2;  // caixa@kavrin.com.br, the NFC-e unit only
// Items, categories and payment methods of a unit are numbered from the unit's base.
constexpr std::int64_t itemBase(std::int64_t unit) {
    return unit * 1000;
}
constexpr std::int64_t categoryBase(std::int64_t unit) {
    return unit * 10;
}
constexpr std::int64_t paymentBase(std::int64_t unit) {
    return unit * 100;
}
} // namespace demo

// Reference data every store needs: states, cities and channels.
void seedGeography(Database& db);

// The demonstration world: units, sign-ins, people, catalogue, customers, appointments,
// yesterday's sales in a closed register.
void seedDemo(Database& db, const std::string& password, std::int64_t now);

void seedDemoCatalogue(Database& db, std::int64_t unit);
void seedDemoCustomers(Database& db, std::int64_t unit, std::int64_t now);
void seedDemoAppointments(Database& db, std::int64_t unit, std::int64_t now);
void seedDemoSales(Database& db, std::int64_t unit, std::int64_t now);

} // namespace pdv::sandbox
