/*
 * Seeds one unit's demonstration customers and appointments, using plain inserts and the
 * appointment store. seedDemoCustomers writes seven customers whose ids are unit * 100 + offset,
 * so unit 1 gets 101 to 107 and unit 2 gets 201 to 207. seedDemoAppointments points its bookings
 * at those same ids and at service ids counted from demo::itemBase, so the customers and the
 * unit's catalogue must exist before it runs.
 */
#include "sandbox/appointment_store.h"
#include "sandbox/demo_seed.h"
#include "sandbox/tax_ids.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

// One customer row before it becomes SQL values. A null pointer, an empty taxId, a zero city or
// state id and an empty channel each become SQL NULL when inserted.
struct DemoCustomer {
    int offset; // id = unit * 100 + offset
    const char* type;
    const char* name;
    std::string taxId;
    const char* phone;
    const char* email;
    std::int64_t cityId;
    std::int64_t stateId;
    const char* address;
    const char* zip;
    const char* neighborhood;
    const char* number;
    const char* complement;
    std::optional<std::int64_t> channel;
    const char* birthdate;
};

// Maps a null C string to SQL NULL and anything else to its text, so optional columns can be given
// as nullptr in the table below.
SqlValue textOrNull(const char* value) {
    return value ? SqlValue(std::string(value)) : SqlValue(nullptr);
}

// Treats id 0 as absent: the customer with cityId and stateId 0 gets NULL in both columns instead
// of a reference to id 0.
SqlValue idOrNull(std::int64_t id) {
    return id ? SqlValue(id) : SqlValue(nullptr);
}

} // namespace

void seedDemoCustomers(Database& db, std::int64_t unit, std::int64_t now) {
    const std::vector<DemoCustomer> customers = {
        {1, "CONTACT", "Mariana Albuquerque", cpfWithCheckDigits("529982247"), "(11) 98765-4321",
         "mariana.albuquerque@exemplo.com.br", 2501, 25, "Avenida Paulista", "01310100",
         "Bela Vista", "1000", "Apto 52", 1, "1990-04-12"},
        {2, "CONTACT", "João Pedro Santos", cpfWithCheckDigits("111444777"), "(11) 99123-4567",
         "joao.santos@exemplo.com.br", 2501, 25, "Rua Augusta", "01305000", "Consolação", "250",
         nullptr, 2, "1985-11-03"},
        {3, "COMPANY", "Beleza Pura Cosméticos Ltda", cnpjWithCheckDigits("112223330001"),
         "(19) 3234-5678", "compras@belezapura.com.br", 2502, 25, "Rua Barão de Jaguara",
         "13015002", "Centro", "900", "Sala 3", 3, nullptr},
        {4, "CONTACT", "Lucas Ferreira", "", "(11) 97777-1234", "lucas.ferreira@exemplo.com.br", 0,
         0, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, nullptr},
        {5, "CONTACT", "Ana Beatriz Oliveira", cpfWithCheckDigits("390533447"), "(13) 98888-2020",
         "ana.oliveira@exemplo.com.br", 2503, 25, "Avenida Ana Costa", "11060001", "Gonzaga", "482",
         nullptr, 5, "2001-07-30"},
        {6, "CONTACT", "Rafael Costa", cpfWithCheckDigits("862883667"), "(21) 98123-9090",
         "rafael.costa@exemplo.com.br", 1901, 19, "Avenida Atlântica", "22021001", "Copacabana",
         "1702", nullptr, 4, "1978-01-21"},
        {7, "CONTACT", "Patrícia D'Ávila", cpfWithCheckDigits("074185296"), "(11) 96543-2109",
         "patricia.davila@exemplo.com.br", 2501, 25, "Rua Oscar Freire", "01426001",
         "Jardim Paulista", "379", "Casa 2", 1, "1995-09-09"},
    };
    // The one name fills both short_name and full_name. country_id is fixed at 1 in the SQL, and
    // created_at and updated_at both take now.
    for (const auto& customer : customers) {
        db.run("INSERT INTO customers (id, company_id, contributor_type, short_name, full_name, "
               "federal_tax_id, phone, email, city_id, state_id, country_id, address, zip, "
               "neighborhood, address_number, complement, channel_id, birthdate, created_at, "
               "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {unit * 100 + customer.offset, unit, std::string(customer.type),
                std::string(customer.name), std::string(customer.name),
                customer.taxId.empty() ? SqlValue(nullptr) : SqlValue(customer.taxId),
                textOrNull(customer.phone), textOrNull(customer.email), idOrNull(customer.cityId),
                idOrNull(customer.stateId), textOrNull(customer.address), textOrNull(customer.zip),
                textOrNull(customer.neighborhood), textOrNull(customer.number),
                textOrNull(customer.complement),
                customer.channel ? SqlValue(*customer.channel) : SqlValue(nullptr),
                textOrNull(customer.birthdate), now, now});
    }
}

void seedDemoAppointments(Database& db, std::int64_t unit, std::int64_t now) {
    // Bookings are placed in milliseconds relative to the start of the local day holding now. For
    // example, today + 10 * hour is 10:00 today and today - day + 15 * hour is 15:00 yesterday.
    const std::int64_t today = localDayStart(now);
    const std::int64_t hour = 3600000;
    const std::int64_t day = 24 * hour;
    const std::int64_t base = demo::itemBase(unit);
    // These are user ids seeded by seedDemo: 3 and 5 in the NFC-e unit, 6 and 8 in the other, each
    // a member of the unit it is used in.
    const std::int64_t first = unit == demo::kNfceUnit ? 3 : 6; // a professional of the unit
    const std::int64_t second = unit == demo::kNfceUnit ? 5 : 8;
    struct Booking {
        std::int64_t start;
        int minutes;
        std::int64_t professional;
        int service;
        // Customer offset as in seedDemoCustomers, turned into unit * 100 + offset; std::nullopt
        // books with no customer.
        std::optional<int> customer;
        const char* note;
        const char* status;
    };
    const std::vector<Booking> bookings = {
        {today - day + 10 * hour, 45, first, 22, 2, "Cliente prefere máquina 2 nas laterais",
         "CONFIRMED"},
        {today - day + 15 * hour, 60, second, 25, 1, "", "CANCELED"},
        {today + 9 * hour, 30, first, 23, 2, "", "SCHEDULED"},
        {today + 10 * hour, 60, second, 21, 1, "Trazer referência de corte", "CONFIRMED"},
        {today + 14 * hour, 90, first, 25, 5, "", "SCHEDULED"},
        {today + 16 * hour, 30, second, 26, std::nullopt, "Encaixe", "SCHEDULED"},
        {today + 17 * hour, 45, first, 22, 7, "", "CANCELED"},
        {today + day + 11 * hour, 60, second, 28, 6, "", "SCHEDULED"},
        {today + 2 * day + 9 * hour, 30, first, 27, 1, "", "CONFIRMED"},
    };
    for (const auto& booking : bookings) {
        AppointmentInput input;
        input.customerId = booking.customer
                               ? std::optional<std::int64_t>(unit * 100 + *booking.customer)
                               : std::nullopt;
        input.professionalId = booking.professional;
        // Service offsets sit on the unit's item base, so service 22 in unit 1 is item 1022.
        input.serviceId = base + booking.service;
        input.note = booking.note;
        input.status = "SCHEDULED";
        input.startMs = booking.start;
        // A 45-minute booking ends 45 * 60000 = 2,700,000 ms after its start; the LL suffix makes
        // the product a 64-bit value.
        input.endMs = booking.start + booking.minutes * 60000LL;
        // Every appointment is first inserted as SCHEDULED, created three days before its start.
        // Any other final status is then applied through updateAppointment two hours after
        // creation, so CONFIRMED and CANCELED bookings reach their status by an update from the
        // operator user.
        std::int64_t created = booking.start - 3 * day;
        std::int64_t id = insertAppointment(db, unit, input, demo::kOperatorUser, created);
        if (std::string_view(booking.status) != "SCHEDULED") {
            input.status = booking.status;
            updateAppointment(db, id, input, demo::kOperatorUser, created + 2 * hour);
        }
    }
}

} // namespace pdv::sandbox
