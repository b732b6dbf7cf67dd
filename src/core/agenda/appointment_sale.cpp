/*
 * Turns an appointment into the data for a new sale, and its services into cart items. Each part
 * that cannot be carried over adds a notice for the operator instead of making the call fail.
 */
#include "core/agenda/appointment_sale.h"

#include "core/sale/cart_entry.h"

#include <algorithm>

namespace pdv::core {

AppointmentSale appointmentSale(const Appointment& appointment,
                                const std::vector<Professional>& professionals) {
    AppointmentSale sale;
    if (appointment.professionalId) {
        // Compares the appointment's professional id with each professional's `id`. With no id or
        // no match, `sale.professionalId` stays empty and the notice below is added.
        const auto found =
            std::ranges::find(professionals, appointment.professionalId, &Professional::id);
        if (found != professionals.end()) {
            sale.professionalId = found->id;
            sale.professionalName = found->name.value_or("");
            sale.professionalPhoto = found->avatarUrl.value_or("");
        }
    }
    if (!sale.professionalId) {
        sale.notices.emplace_back(
            "O profissional do agendamento não foi encontrado: escolha o profissional da venda.");
    }
    if (appointment.customerId) {
        sale.customerId = appointment.customerId;
        sale.customerName = appointment.customerName.value_or("");
    }
    if (appointment.serviceId) {
        sale.serviceIds.push_back(*appointment.serviceId);
    } else {
        sale.notices.emplace_back("O agendamento não tem serviço: escolha o serviço da venda.");
    }
    return sale;
}

AppointmentCart appointmentCart(const std::vector<std::int64_t>& serviceIds,
                                const std::optional<std::vector<Item>>& catalogue) {
    AppointmentCart cart;
    // With no services the result is an empty cart with no notice, even when the catalogue is
    // missing.
    if (serviceIds.empty()) {
        return cart;
    }
    if (!catalogue) {
        cart.notices.emplace_back("O catálogo não pôde ser carregado: o serviço do agendamento "
                                  "não foi posto na venda. Escolha-o pela busca de produtos.");
        return cart;
    }
    for (const std::int64_t id : serviceIds) {
        // Only an item with the same id and type "Service" counts, so a product that shares the id
        // is not taken; an id that appears twice adds two items.
        const auto found = std::ranges::find_if(
            *catalogue, [id](const Item& item) { return item.id == id && item.type == "Service"; });
        if (found == catalogue->end()) {
            cart.notices.push_back("O serviço do agendamento (código " + std::to_string(id) +
                                   ") não está mais no catálogo: escolha o serviço da venda.");
            continue;
        }
        cart.items.push_back(cartItemFromItem(*found, 1.0));
    }
    return cart;
}

} // namespace pdv::core
