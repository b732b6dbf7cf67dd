/*
 * Checks how an appointment becomes a sale. appointmentSale takes the customer, the professional
 * (looked up among the unit's people) and the service id. appointmentCart turns service ids into
 * cart lines from the catalogue. Both keep what they can and list what they could not fill as
 * notices, rather than failing.
 */
#include "core/agenda/appointment_sale.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

// The first entry has no id; professionals 3 and 5 can be found by id.
const std::vector<Professional> unitPeople = {
    {.name = "Indiferente"},
    {.id = 3, .name = "Ana Souza", .avatarUrl = "/avatars/ana.png"},
    {.id = 5, .name = "Carla Mendes"},
};

// Professional 5 is in unitPeople, so a sale built from this appointment has nothing missing.
Appointment confirmed() {
    Appointment appointment;
    appointment.id = 40;
    appointment.professionalId = 5;
    appointment.customerId = 12;
    appointment.customerName = "Rafael Costa";
    appointment.serviceId = 1021;
    appointment.status = "CONFIRMED";
    return appointment;
}

// The price is given as text, as Item takes it here.
Item catalogueItem(std::int64_t id, const char* type, const char* name, const char* price) {
    Item item;
    item.id = id;
    item.type = type;
    item.name = name;
    item.price = price;
    return item;
}

TEST(AppointmentSale, TakesTheCustomerProfessionalAndServiceOfTheAppointment) {
    const AppointmentSale sale = appointmentSale(confirmed(), unitPeople);
    EXPECT_EQ(sale.professionalId, 5);
    EXPECT_EQ(sale.professionalName, "Carla Mendes");
    EXPECT_EQ(sale.customerId, 12);
    EXPECT_EQ(sale.customerName, "Rafael Costa");
    EXPECT_EQ(sale.serviceIds, std::vector<std::int64_t>{1021});
    EXPECT_TRUE(sale.notices.empty());

    // A counter appointment, a professional no longer in the unit, no service: what is missing is
    // said, the rest kept.
    Appointment odd = confirmed();
    odd.customerId.reset();
    odd.professionalId = 99;
    odd.serviceId.reset();
    // Customer, professional (99 is not in the unit) and service are all missing, yet only two
    // notices come, professional then service: a missing customer adds none.
    const AppointmentSale partial = appointmentSale(odd, unitPeople);
    EXPECT_FALSE(partial.customerId);
    EXPECT_FALSE(partial.professionalId);
    EXPECT_TRUE(partial.serviceIds.empty());
    ASSERT_EQ(partial.notices.size(), 2u);
    EXPECT_NE(partial.notices[0].find("profissional"), std::string::npos);
    EXPECT_NE(partial.notices[1].find("serviço"), std::string::npos);
    // With no professionals loaded, professional 5 cannot be found, which gives the single notice.
    EXPECT_EQ(appointmentSale(confirmed(), {}).notices.size(), 1u) << "professionals not loaded";
}

TEST(AppointmentSale, PutsTheServicesFoundInTheCatalogueInTheCart) {
    // Two items share id 1021, and only the Service one becomes a cart line.
    const std::vector<Item> catalogue = {
        catalogueItem(1021, "Product", "Pomada", "30.0"),
        catalogueItem(1021, "Service", "Corte Masculino", "45.0"),
        catalogueItem(1022, "Service", "Barba", "35.0"),
    };
    const AppointmentCart cart = appointmentCart({1021}, catalogue);
    ASSERT_EQ(cart.items.size(), 1u);
    EXPECT_EQ(cart.items[0].name, "Corte Masculino") << "only a service of that id";
    EXPECT_EQ(cart.items[0].itemType, "Service");
    EXPECT_EQ(cart.items[0].quantity, 1.0);
    // One unit at the catalogue price: quantity 1 and amount 45.0.
    EXPECT_EQ(cart.items[0].amount, 45.0);
    EXPECT_TRUE(cart.notices.empty());

    // Id 1099 is not in the catalogue, so its notice names it, while 1022 still becomes a line.
    const AppointmentCart gone = appointmentCart({1099, 1022}, catalogue);
    ASSERT_EQ(gone.items.size(), 1u) << "the service still sold is kept";
    ASSERT_EQ(gone.notices.size(), 1u);
    EXPECT_NE(gone.notices[0].find("1099"), std::string::npos);
    EXPECT_NE(gone.notices[0].find("não está mais no catálogo"), std::string::npos);

    // Without a catalogue, no lines are made and one notice says so; with no ids as well, there is
    // no notice.
    const AppointmentCart unloaded = appointmentCart({1021}, std::nullopt);
    EXPECT_TRUE(unloaded.items.empty());
    ASSERT_EQ(unloaded.notices.size(), 1u);
    EXPECT_TRUE(appointmentCart({}, std::nullopt).notices.empty())
        << "nothing to put, nothing said";
}

} // namespace
} // namespace pdv::core
