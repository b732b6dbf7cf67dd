#pragma once

#include "core/models/appointment.h"
#include "core/models/item.h"
#include "core/models/professional.h"
#include "core/sale/cart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A sale started from a confirmed appointment ("CRIAR NOVA VENDA"): the appointment's customer,
// professional and service(s), to fill a new sale screen with.
struct AppointmentSale {
    std::optional<std::int64_t> professionalId; // none when the professional was not found
    std::string professionalName;
    std::string professionalPhoto;
    std::optional<std::int64_t> customerId; // none: a counter sale
    std::string customerName;
    std::vector<std::int64_t> serviceIds;
    // What the appointment could not give, for the operator.
    std::vector<std::string> notices;

    bool operator==(const AppointmentSale&) const = default;
};

// The sale of an appointment, the professional's name and picture taken from the unit's
// professionals (as the details dialog loaded them). A professional not among them is left for
// the operator to choose, and said so.
AppointmentSale appointmentSale(const Appointment& appointment,
                                const std::vector<Professional>& professionals);

// The cart items of the appointment's services, found in the catalogue the sale screen loaded
// (nullopt: it could not be loaded), each with quantity 1, and the notices of those not found.
struct AppointmentCart {
    std::vector<CartItem> items;
    std::vector<std::string> notices;

    bool operator==(const AppointmentCart&) const = default;
};
AppointmentCart appointmentCart(const std::vector<std::int64_t>& serviceIds,
                                const std::optional<std::vector<Item>>& catalogue);

inline constexpr const char* appointmentClosedRegisterNotice =
    "O caixa está fechado: abra o caixa para receber esta venda.";

} // namespace pdv::core
