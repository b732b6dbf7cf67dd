/*
 * Builds the whole demonstration world: two company rows whose profile column holds JSON, nine
 * users with their unit memberships, and for each unit a catalogue, customers, appointments and
 * sales. The two profiles differ in the fields that choose the fiscal path. The NFC-e unit has
 * nfe_activated true, is_using_sat false and a CSC, while the SAT unit has the reverse plus SAT
 * fields, which is why issueNfce accepts one and refuses the other. seedDemo's order matters
 * because each later step refers to ids made by an earlier one.
 */
#include "sandbox/demo_seed.h"

#include "core/json.h"
#include "sandbox/auth.h"
#include "sandbox/secrets.h"
#include "sandbox/tax_ids.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// env_id 2 makes issueNfce build a non-production document, since only env_id 1 counts as
// production there; csc_id and csc_token feed the document's CSC fields.
Json nfceUnitProfile() {
    const auto unit = demo::kNfceUnit;
    return Json{{"id", unit},
                {"env_id", 2},
                {"csc_id", 1},
                {"name", "Kavrin Studio Paulista"},
                {"sat_sign_ac", nullptr},
                {"federal_tax_id", cnpjWithCheckDigits("482739160001")},
                {"state_tax_id", "110042490114"},
                {"printer_model", "TERMICA-80MM"},
                {"csc_token", "DEMO-CSC-0001-KAVRIN"},
                {"sat_activation_code", nullptr},
                {"sat_model", nullptr},
                {"primary_color", "#00374B"},
                {"logo_url", "/images/logos/studio-paulista.png"},
                {"phone_number", "11987654321"},
                {"address", "Avenida Paulista"},
                {"neighborhood", "Bela Vista"},
                {"number", "1578"},
                {"state", "SP"},
                {"city", "São Paulo"},
                {"nfe_activated", true},
                {"auto_issue", false},
                {"is_using_sat", false},
                {"full_address", "Avenida Paulista, 1578 - Bela Vista, São Paulo - SP"},
                {"zip", "01310200"},
                {"ibge_city_code", "3550308"},
                {"pickup_category_id", demo::categoryBase(unit) + 1},
                {"complement_category_id", demo::categoryBase(unit) + 2},
                {"default_account_id", 1}};
}

// csc_id and csc_token are null here and the SAT signature, activation code and model are set.
// issueNfce reads is_using_sat and refuses this unit before it looks at the CSC.
Json satUnitProfile() {
    const auto unit = demo::kSatUnit;
    return Json{{"id", unit},
                {"env_id", 2},
                {"csc_id", nullptr},
                {"name", "Kavrin Barbearia Centro"},
                {"sat_sign_ac", "ASSINATURA-AC-DEMONSTRACAO"},
                {"federal_tax_id", cnpjWithCheckDigits("593018270001")},
                {"state_tax_id", "244123456119"},
                {"printer_model", "TERMICA-80MM"},
                {"csc_token", nullptr},
                {"sat_activation_code", "12345678"},
                {"sat_model", "EMULADOR"},
                {"primary_color", "#7A1F5C"},
                {"logo_url", ""},
                {"phone_number", "1932345678"},
                {"address", "Rua Barão de Jaguara"},
                {"neighborhood", "Centro"},
                {"number", "245"},
                {"state", "SP"},
                {"city", "Campinas"},
                {"nfe_activated", false},
                {"auto_issue", false},
                {"is_using_sat", true},
                {"full_address", "Rua Barão de Jaguara, 245 - Centro, Campinas - SP"},
                {"zip", "13015002"},
                {"ibge_city_code", "3509502"},
                {"pickup_category_id", demo::categoryBase(unit) + 1},
                {"complement_category_id", demo::categoryBase(unit) + 2},
                {"default_account_id", 2}};
}

// The whole profile is stored as JSON text, and next_invoice_number starts at firstInvoice. With
// 1201 for the NFC-e unit, that unit's first NFC-e gets number 1201.
void insertCompany(Database& db, const Json& profile, std::int64_t firstInvoice) {
    db.run("INSERT INTO companies (id, name, profile, next_invoice_number) VALUES (?, ?, ?, ?)",
           {profile["id"].get<std::int64_t>(), profile["name"].get<std::string>(), profile.dump(),
            firstInvoice});
}

// A user with the units it belongs to, in order. units must not be empty, because its first entry
// becomes default_company_id.
struct DemoUser {
    std::int64_t id;
    const char* name;
    const char* abbrName;
    const char* email;
    const char* profile;
    const char* avatar; // nullptr: no picture
    bool canSignIn;
    std::vector<std::int64_t> units; // first is the default
};

// username is the part of the email before '@', so caixa@... gives caixa; with no '@', find
// returns npos and the whole address is kept. can_sign_in is stored as 1 or 0.
void insertUser(Database& db, const DemoUser& user, const std::string& password) {
    // Users who do not sign in get a random hash that no password produces.
    PasswordRecord record = user.canSignIn ? makePasswordRecord(password)
                                           : PasswordRecord{randomHex(16), randomHex(32)};
    std::string email = user.email;
    db.run("INSERT INTO users (id, name, abbr_name, email, username, profile, avatar, "
           "password_salt, password_hash, can_sign_in, default_company_id) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {user.id, std::string(user.name), std::string(user.abbrName), email,
            email.substr(0, email.find('@')), std::string(user.profile),
            user.avatar ? SqlValue(std::string(user.avatar)) : SqlValue(nullptr), record.salt,
            record.hash, std::int64_t{user.canSignIn ? 1 : 0}, user.units.front()});
    // Writes one user_companies row per unit, with the index in units as position, so the default
    // unit is at position 0.
    for (std::size_t i = 0; i < user.units.size(); ++i)
        db.run("INSERT INTO user_companies (user_id, company_id, position) VALUES (?, ?, ?)",
               {user.id, user.units[i], static_cast<std::int64_t>(i)});
}

} // namespace

void seedDemo(Database& db, const std::string& password, std::int64_t now) {
    // Companies come first because users name them as their default and member units.
    insertCompany(db, nfceUnitProfile(), 1201);
    insertCompany(db, satUnitProfile(), 1);
    // both supplies the two units for the memberships below and drives the per-unit loop at the
    // end.
    const std::int64_t both[] = {demo::kNfceUnit, demo::kSatUnit};
    // Only users 1 and 2 can sign in, with the given password; the professionals and the
    // receptionist get hashes no password matches.
    const std::vector<DemoUser> users = {
        {demo::kOperatorUser,
         "Operador Kavrin",
         "Operador K.",
         "operador@kavrin.com.br",
         "ADMIN",
         "/images/avatars/operador.png",
         true,
         {both[0], both[1]}},
        {demo::kCashierUser,
         "Caixa Kavrin",
         "Caixa K.",
         "caixa@kavrin.com.br",
         "CASHIER",
         nullptr,
         true,
         {demo::kNfceUnit}},
        {3,
         "Ana Souza",
         "Ana S.",
         "ana.souza@kavrin.com.br",
         "PROFESSIONAL",
         "/images/avatars/ana-souza.png",
         false,
         {both[0], both[1]}},
        {4,
         "Bruno Lima",
         "Bruno L.",
         "bruno.lima@kavrin.com.br",
         "PROFESSIONAL",
         "/images/avatars/bruno-lima.png",
         false,
         {demo::kNfceUnit}},
        {5,
         "Carla Mendes",
         "Carla M.",
         "carla.mendes@kavrin.com.br",
         "PROFESSIONAL",
         "/images/avatars/carla-mendes.png",
         false,
         {demo::kNfceUnit}},
        {6,
         "Diego Rocha",
         "Diego R.",
         "diego.rocha@kavrin.com.br",
         "PROFESSIONAL",
         "/images/avatars/diego-rocha.png",
         false,
         {demo::kSatUnit}},
        {7,
         "Elisa Prado",
         "Elisa P.",
         "elisa.prado@kavrin.com.br",
         "PROFESSIONAL",
         nullptr,
         false,
         {demo::kNfceUnit}},
        {8,
         "Fábio Nunes",
         "Fábio N.",
         "fabio.nunes@kavrin.com.br",
         "PROFESSIONAL",
         nullptr,
         false,
         {demo::kSatUnit}},
        {9,
         "Gabriela Reis",
         "Gabriela R.",
         "gabriela.reis@kavrin.com.br",
         "RECEPTIONIST",
         nullptr,
         false,
         {demo::kNfceUnit}},
    };
    for (const auto& user : users)
        insertUser(db, user, password);
    // For each unit, the catalogue comes before customers and appointments, since bookings use
    // service ids from itemBase. Sales come last because they use items, customers, payment
    // methods and categories, and the NFC-e unit is seeded first.
    for (auto unit : both) {
        seedDemoCatalogue(db, unit);
        seedDemoCustomers(db, unit, now);
        seedDemoAppointments(db, unit, now);
        seedDemoSales(db, unit, now);
    }
}

} // namespace pdv::sandbox
