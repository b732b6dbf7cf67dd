/*
 * Turns a customer form's JSON into a checked CustomerInput, writes it to one company's customers
 * table and reads customers back as JSON. customerInputFromJson must run first: it reduces the
 * body to plain values and verifies that any state, city and channel ids exist. insertCustomer and
 * updateCustomer add the per-company tax-id uniqueness check and bind values() in one fixed order.
 * customerJson joins the lookup tables for display, customerDetailsJson adds recent sales, and
 * searchCustomers filters the company's rows in memory.
 */
#include "sandbox/customer_store.h"

#include "sandbox/http_error.h"
#include "sandbox/money.h"
#include "sandbox/request_fields.h"
#include "sandbox/tax_ids.h"
#include "sandbox/text_fold.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Zero or negative ids count as absent, so a form that sends 0 for an unpicked city, state or
// channel stores NULL instead of failing the lookup checks.
std::optional<std::int64_t> idOrNone(const Json& body, const std::string& key) {
    auto value = optionalInteger(body, key);
    return value && *value > 0 ? value : std::nullopt;
}

// Reads one field of the first element of a list such as phones; a missing or null list, an empty
// one or a first element that is not an object yields an empty string, and later elements are
// ignored.
std::string firstOf(const Json& body, const std::string& list, const std::string& key) {
    if (!body.contains(list) || body[list].is_null())
        return {};
    const auto& items = requiredArray(body, list);
    if (items.empty() || !items[0].is_object())
        return {};
    return optionalText(items[0], key).value_or("");
}

bool exists(Database& db, const char* sql, std::int64_t id) {
    auto row = db.prepare(sql);
    row.bind(1, id);
    return row.step();
}

// An empty tax id skips the check, so any number of customers may have none; exceptId lets an
// update ignore the row being edited, while insert passes 0.
void checkUniqueTaxId(Database& db, std::int64_t companyId, const std::string& taxId,
                      std::int64_t exceptId) {
    if (taxId.empty())
        return;
    auto row = db.prepare("SELECT 1 FROM customers WHERE company_id = ? AND federal_tax_id = ? "
                          "AND id <> ?");
    row.bind(1, companyId).bind(2, taxId).bind(3, exceptId);
    if (row.step())
        throw unprocessable("CPF/CNPJ já cadastrado");
}

// Binds the fifteen form fields in the order of the column lists in insertCustomer and
// updateCustomer, which append their own trailing values; reordering here or there shifts every
// column. Empty optional text and absent ids become NULL, while contributor type, names and
// birthdate are always bound as text.
std::vector<SqlValue> values(const CustomerInput& input) {
    std::vector<SqlValue> bound;
    auto id = [&](const std::optional<std::int64_t>& value) {
        if (value)
            bound.emplace_back(*value);
        else
            bound.emplace_back(nullptr);
    };
    auto text = [&](const std::string& value) {
        if (value.empty())
            bound.emplace_back(nullptr);
        else
            bound.emplace_back(value);
    };
    bound.emplace_back(input.contributorType);
    bound.emplace_back(input.shortName);
    bound.emplace_back(input.fullName);
    text(input.federalTaxId);
    text(input.phone);
    text(input.email);
    id(input.cityId);
    id(input.stateId);
    text(input.address);
    text(input.zip);
    text(input.neighborhood);
    text(input.addressNumber);
    text(input.complement);
    id(input.channelId);
    bound.emplace_back(input.birthdate);
    return bound;
}

Json textOrNull(Statement& row, int column) {
    return row.isNull(column) ? Json(nullptr) : Json(row.text(column));
}

} // namespace

CustomerInput customerInputFromJson(Database& db, const Json& body) {
    CustomerInput input;
    input.contributorType = optionalText(body, "contributor_type").value_or("CONTACT");
    input.shortName = optionalText(body, "short_name").value_or("");
    // Also rejects an empty name, since find_first_not_of finds nothing in it; a name of only
    // spaces fails the same way.
    if (input.shortName.find_first_not_of(' ') == std::string::npos)
        throw unprocessable("Nome é obrigatório");
    input.fullName = optionalText(body, "full_name").value_or(input.shortName);
    // Punctuation is stripped first, so "123.456.789-09" becomes 11 digits and passes, while a
    // 12-digit result is rejected.
    input.federalTaxId = digitsOf(optionalText(body, "federal_tax_id").value_or(""));
    if (!input.federalTaxId.empty() && input.federalTaxId.size() != 11 &&
        input.federalTaxId.size() != 14)
        throw unprocessable("CPF/CNPJ inválido");
    input.phone = firstOf(body, "phones", "number");
    input.email = firstOf(body, "emails", "address");
    input.cityId = idOrNone(body, "city_id");
    input.stateId = idOrNone(body, "state_id");
    input.address = optionalText(body, "address").value_or("");
    input.zip = digitsOf(optionalText(body, "zip").value_or(""));
    input.neighborhood = optionalText(body, "neighborhood").value_or("");
    // Only a positive integer is kept, as decimal text; 0, a negative number or an absent field
    // leaves the number empty, which is stored as NULL.
    if (auto number = optionalInteger(body, "address_number"); number && *number > 0)
        input.addressNumber = std::to_string(*number);
    input.complement = optionalText(body, "complement").value_or("");
    input.channelId = idOrNone(body, "channel_id");
    auto birthdate = normaliseBirthdate(optionalText(body, "birthdate").value_or(""));
    if (!birthdate)
        throw unprocessable("Data de nascimento inválida");
    input.birthdate = *birthdate;
    if (input.stateId && !exists(db, "SELECT 1 FROM states WHERE id = ?", *input.stateId))
        throw unprocessable("Estado não encontrado");
    // The city must exist and, when a state was also sent, belong to it: city 5 of state 2 sent
    // with state_id 3 is rejected, while a city sent without state_id is accepted on its own.
    if (input.cityId) {
        auto row = db.prepare("SELECT state_id FROM cities WHERE id = ?");
        row.bind(1, *input.cityId);
        if (!row.step() || (input.stateId && row.integer(0) != *input.stateId))
            throw unprocessable("Cidade não encontrada no estado");
    }
    if (input.channelId && !exists(db, "SELECT 1 FROM channels WHERE id = ?", *input.channelId))
        throw unprocessable("Canal não encontrado");
    return input;
}

std::int64_t insertCustomer(Database& db, std::int64_t companyId, const CustomerInput& input,
                            std::int64_t now) {
    // Checked before the insert, so a duplicate CPF/CNPJ within the same company raises
    // unprocessable and no row is stored.
    checkUniqueTaxId(db, companyId, input.federalTaxId, 0);
    auto bound = values(input);
    bound.emplace_back(companyId);
    bound.emplace_back(now);
    bound.emplace_back(now);
    // company_id, created_at and updated_at take the three appended values, and country_id is
    // fixed at 1, the same country customerJson reports.
    db.run("INSERT INTO customers (contributor_type, short_name, full_name, federal_tax_id, "
           "phone, email, city_id, state_id, address, zip, neighborhood, address_number, "
           "complement, channel_id, birthdate, company_id, country_id, created_at, updated_at) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
           bound);
    return db.lastInsertId();
}

void updateCustomer(Database& db, std::int64_t companyId, std::int64_t id,
                    const CustomerInput& input, std::int64_t now) {
    // The update goes ahead only when the id belongs to this company; a miss raises notFound
    // before anything is written.
    auto row = db.prepare("SELECT 1 FROM customers WHERE id = ? AND company_id = ?");
    row.bind(1, id).bind(2, companyId);
    if (!row.step())
        throw notFound("Cliente não encontrado");
    checkUniqueTaxId(db, companyId, input.federalTaxId, id);
    // created_at is left untouched; only updated_at takes now, and id fills the final WHERE
    // parameter.
    auto bound = values(input);
    bound.emplace_back(now);
    bound.emplace_back(id);
    db.run("UPDATE customers SET contributor_type = ?, short_name = ?, full_name = ?, "
           "federal_tax_id = ?, phone = ?, email = ?, city_id = ?, state_id = ?, address = ?, "
           "zip = ?, neighborhood = ?, address_number = ?, complement = ?, channel_id = ?, "
           "birthdate = ?, updated_at = ? WHERE id = ?",
           bound);
}

Json customerJson(Database& db, std::int64_t companyId, std::int64_t id) {
    auto row = db.prepare(
        "SELECT c.id, c.short_name, c.full_name, ci.id, ci.name, st.id, st.short_name, "
        "st.full_name, ch.id, ch.name, c.phone, c.email, c.zip, c.address, c.address_number, "
        "c.neighborhood, c.birthdate, c.complement, c.contributor_type, c.federal_tax_id "
        "FROM customers c LEFT JOIN cities ci ON ci.id = c.city_id "
        "LEFT JOIN states st ON st.id = c.state_id LEFT JOIN channels ch ON ch.id = c.channel_id "
        "WHERE c.id = ? AND c.company_id = ?");
    row.bind(1, id).bind(2, companyId);
    if (!row.step())
        throw notFound("Cliente não encontrado");
    // Text columns that are NULL come back as JSON null, except birthdate, which becomes an empty
    // string.
    Json customer = Json::object();
    customer["id"] = row.integer(0);
    customer["short_name"] = row.text(1);
    customer["full_name"] = textOrNull(row, 2);
    customer["city"] =
        row.isNull(3) ? Json(nullptr) : Json{{"id", row.integer(3)}, {"name", row.text(4)}};
    customer["state"] =
        row.isNull(5)
            ? Json(nullptr)
            : Json{{"id", row.integer(5)}, {"short_name", row.text(6)}, {"full_name", row.text(7)}};
    customer["channel"] =
        row.isNull(8) ? Json(nullptr) : Json{{"id", row.integer(8)}, {"name", row.text(9)}};
    // The single phone and e-mail columns are presented as lists of at most one entry with id 1,
    // the shape firstOf reads on input.
    customer["phones"] =
        row.isNull(10) ? Json::array() : Json::array({Json{{"id", 1}, {"number", row.text(10)}}});
    customer["emails"] =
        row.isNull(11) ? Json::array() : Json::array({Json{{"id", 1}, {"address", row.text(11)}}});
    customer["zip"] = textOrNull(row, 12);
    customer["address"] = textOrNull(row, 13);
    customer["address_number"] = textOrNull(row, 14);
    customer["country"] = Json{{"id", 1}, {"name", "Brasil"}};
    customer["neighborhood"] = textOrNull(row, 15);
    customer["gender"] = nullptr;
    customer["birthdate"] = row.isNull(16) ? Json("") : Json(row.text(16));
    customer["complement"] = textOrNull(row, 17);
    customer["contributor_type"] = textOrNull(row, 18);
    customer["federal_tax_id"] = textOrNull(row, 19);
    return customer;
}

// Adds up to the 20 newest sales of this customer in the company, newest first, skipping status
// DELETED; the inner join on users leaves out a sale whose salesman row is missing.
Json customerDetailsJson(SandboxState& state, std::int64_t companyId, std::int64_t id) {
    Json customer = customerJson(state.db, companyId, id);
    auto row = state.db.prepare(
        "SELECT s.id, s.created_at, u.id, u.name, s.total FROM sales s "
        "JOIN users u ON u.id = s.salesman_id WHERE s.customer_id = ? AND s.company_id = ? "
        "AND s.status <> 'DELETED' ORDER BY s.created_at DESC LIMIT 20");
    row.bind(1, id).bind(2, companyId);
    Json sales = Json::array();
    while (row.step())
        sales.push_back(Json{{"id", row.integer(0)},
                             {"created_at", localIso(row.integer(1))},
                             {"salesman", Json{{"id", row.integer(2)}, {"name", row.text(3)}}},
                             {"total", moneyText(row.real(4))}});
    customer["sales"] = std::move(sales);
    return customer;
}

std::vector<std::int64_t> searchCustomers(Database& db, std::int64_t companyId,
                                          const std::string& search) {
    auto row = db.prepare("SELECT id, short_name, full_name, email, phone, federal_tax_id "
                          "FROM customers WHERE company_id = ? ORDER BY short_name, id");
    row.bind(1, companyId);
    // onlyDigits holds when the search has digits and otherwise only phone punctuation: "(11)
    // 9876-5432" gives 1198765432 and is matched against the phone's digits and the tax id, while
    // "abc1" is matched only against names and e-mail.
    std::string digits = digitsOf(search);
    bool onlyDigits =
        !digits.empty() && search.find_first_not_of("0123456789.-/() ") == std::string::npos;
    std::vector<std::int64_t> ids;
    // Rows arrive in short_name order and collection stops at 50 ids; an empty search matches
    // every row, so it returns the first 50.
    while (row.step() && ids.size() < 50) {
        bool found = search.empty() || containsFolded(row.text(1), search) ||
                     containsFolded(row.text(2), search) || containsFolded(row.text(3), search) ||
                     (onlyDigits && (digitsOf(row.text(4)).find(digits) != std::string::npos ||
                                     row.text(5).find(digits) != std::string::npos));
        if (found)
            ids.push_back(row.integer(0));
    }
    return ids;
}

} // namespace pdv::sandbox
