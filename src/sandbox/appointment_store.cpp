/*
 * Keeps appointments and their readable history in the database and renders them as JSON. The
 * writers, insertAppointment and updateAppointment, turn ids into display facts through factsOf
 * and store an HTML entry built from those facts in appointment_history. Reads share one column
 * list and the rowJson mapping, so a single appointment, a unit's list and each history entry
 * carry the same fields. validateAppointment stands apart: neither writer calls it.
 */
#include "sandbox/appointment_store.h"

#include "sandbox/http_error.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Looks up one display name with a single-parameter query. An absent id gives an empty string
// without touching the database, and an id with no matching row also gives empty text instead of
// an error.
std::string nameOf(Database& db, const char* sql, std::optional<std::int64_t> id) {
    if (!id)
        return {};
    auto statement = db.prepare(sql);
    statement.bind(1, *id);
    return statement.step() ? statement.text(0) : std::string();
}

// Turns ids into names and times into local display text, so the before and after facts compare as
// people read them. Two appointments that differ only in ids whose names are the same produce the
// same facts.
AppointmentFacts factsOf(Database& db, const AppointmentInput& input) {
    AppointmentFacts facts;
    facts.status = input.status;
    facts.professional = nameOf(db, "SELECT name FROM users WHERE id = ?", input.professionalId);
    facts.service = nameOf(db, "SELECT name FROM items WHERE id = ?", input.serviceId);
    facts.customer = nameOf(db, "SELECT short_name FROM customers WHERE id = ?", input.customerId);
    facts.start = localDisplay(input.startMs);
    facts.end = localDisplay(input.endMs);
    facts.note = input.note;
    return facts;
}

// Reads the current row back into the same shape as a request, so one function, factsOf, can
// describe both the old and the new state. A missing id throws notFound before anything is
// changed.
AppointmentInput storedInput(Database& db, std::int64_t id) {
    auto statement = db.prepare("SELECT customer_id, professional_id, service_id, note, status, "
                                "started_at, ended_at FROM appointments WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step())
        throw notFound("Agendamento não encontrado");
    AppointmentInput input;
    // customer_id is nullable and stays an empty optional; the other ids are read as plain
    // integers.
    input.customerId = statement.optInteger(0);
    input.professionalId = statement.integer(1);
    input.serviceId = statement.integer(2);
    input.note = statement.text(3);
    input.status = statement.text(4);
    input.startMs = statement.integer(5);
    input.endMs = statement.integer(6);
    return input;
}

// Appends one history row, storing the HTML text exactly as given.
void recordHistory(Database& db, std::int64_t id, std::int64_t userId, const std::string& html,
                   std::int64_t now) {
    db.run("INSERT INTO appointment_history (appointment_id, user_id, changes_html, created_at) "
           "VALUES (?, ?, ?, ?)",
           {id, userId, html, now});
}

// Runs a two-parameter existence query, with id first and unit second; true when at least one row
// comes back.
bool exists(Database& db, const char* sql, std::int64_t id, std::int64_t companyId) {
    auto statement = db.prepare(sql);
    statement.bind(1, id).bind(2, companyId);
    return statement.step();
}

// This column order fixes the indexes rowJson reads, so adding or moving a column means changing
// both. The customer columns come from a LEFT JOIN and are null when the appointment has no
// customer.
const char* kAppointmentColumns =
    "a.id, a.customer_id, a.professional_id, a.service_id, a.created_by_id, a.updated_by_id, "
    "a.note, a.status, a.started_at, a.ended_at, a.deleted_at, c.federal_tax_id, c.short_name, "
    "c.phone, c.email, a.created_at";

// Nullable columns become JSON null rather than 0 or empty text. started_at and ended_at are sent
// in UTC ISO form, while created_at is sent in local ISO form.
Json rowJson(Statement& row) {
    Json json = Json::object();
    json["id"] = row.integer(0);
    json["customer_id"] = row.isNull(1) ? Json() : Json(row.integer(1));
    json["professional_id"] = row.integer(2);
    json["service_id"] = row.integer(3);
    json["created_by_id"] = row.integer(4);
    json["updated_by_id"] = row.isNull(5) ? Json() : Json(row.integer(5));
    json["note"] = row.text(6);
    json["status"] = row.text(7);
    json["started_at"] = utcIso(row.integer(8));
    json["ended_at"] = utcIso(row.integer(9));
    json["deleted_at"] = row.isNull(10) ? Json() : Json(utcIso(row.integer(10)));
    auto text = [&](int column) { return row.isNull(column) ? Json() : Json(row.text(column)); };
    json["customer_federal_tax_id"] = text(11);
    json["customer_name"] = text(12);
    json["customer_phone"] = text(13);
    json["customer_email"] = text(14);
    json["created_at"] = localIso(row.integer(15));
    return json;
}

} // namespace

// Checks run in a fixed order and the first failure throws, so a request with both a bad status
// and a bad service reports only the status. Every lookup is scoped to the unit, so an id from
// another unit fails the same way as an unknown id. Equal times are refused: startMs 1000 with
// endMs 1000 fails.
void validateAppointment(Database& db, std::int64_t companyId, const AppointmentInput& input) {
    if (input.status != "SCHEDULED" && input.status != "CONFIRMED" && input.status != "CANCELED")
        throw unprocessable("Status inválido");
    if (!exists(db, "SELECT 1 FROM user_companies WHERE user_id = ? AND company_id = ?",
                input.professionalId, companyId))
        throw unprocessable("Profissional não encontrado");
    if (!exists(db, "SELECT 1 FROM items WHERE id = ? AND company_id = ? AND type = 'Service'",
                input.serviceId, companyId))
        throw unprocessable("Serviço não encontrado");
    // The customer is optional; only a customer id that is given gets checked.
    if (input.customerId && !exists(db, "SELECT 1 FROM customers WHERE id = ? AND company_id = ?",
                                    *input.customerId, companyId))
        throw unprocessable("Cliente não encontrado");
    if (input.endMs <= input.startMs)
        throw unprocessable("O término deve ser depois do início");
}

std::int64_t insertAppointment(Database& db, std::int64_t companyId, const AppointmentInput& input,
                               std::int64_t userId, std::int64_t now) {
    // created_at and updated_at both get now; updated_by_id is not set by the insert, and rowJson
    // reads it as nullable.
    db.run("INSERT INTO appointments (company_id, customer_id, professional_id, service_id, "
           "created_by_id, note, status, started_at, ended_at, created_at, updated_at) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {companyId, input.customerId ? SqlValue(*input.customerId) : SqlValue(nullptr),
            input.professionalId, input.serviceId, userId, input.note, input.status, input.startMs,
            input.endMs, now, now});
    // Read before recordHistory, which performs its own insert.
    std::int64_t id = db.lastInsertId();
    // factsOf runs its name lookups after the insert, so the entry shows the names as the database
    // holds them at this moment.
    recordHistory(db, id, userId, creationHtml(factsOf(db, input)), now);
    return id;
}

void updateAppointment(Database& db, std::int64_t id, const AppointmentInput& input,
                       std::int64_t userId, std::int64_t now) {
    // The stored row is read and described before the UPDATE. Describing it afterwards would
    // compare the new values with themselves and record nothing.
    AppointmentInput before = storedInput(db, id);
    std::string html = changesHtml(factsOf(db, before), factsOf(db, input));
    // deleted_at follows the status. Setting CANCELED stamps it with now, and any other status
    // clears it back to null. An update that keeps CANCELED stamps it again with the new time.
    db.run("UPDATE appointments SET customer_id = ?, professional_id = ?, service_id = ?, "
           "note = ?, status = ?, started_at = ?, ended_at = ?, updated_by_id = ?, "
           "updated_at = ?, deleted_at = ? WHERE id = ?",
           {input.customerId ? SqlValue(*input.customerId) : SqlValue(nullptr),
            input.professionalId, input.serviceId, input.note, input.status, input.startMs,
            input.endMs, userId, now,
            input.status == "CANCELED" ? SqlValue(now) : SqlValue(nullptr), id});
    // The row is updated even when no displayed fact changed, such as a swap to another id with
    // the same name. In that case no empty history entry is written.
    if (!html.empty())
        recordHistory(db, id, userId, html, now);
}

// Looks up one appointment by id alone; a missing id throws notFound.
Json appointmentJson(Database& db, std::int64_t id) {
    auto row = db.prepare(std::string("SELECT ") + kAppointmentColumns +
                          " FROM appointments a LEFT JOIN customers c ON c.id = a.customer_id "
                          "WHERE a.id = ?");
    row.bind(1, id);
    if (!row.step())
        throw notFound("Agendamento não encontrado");
    return rowJson(row);
}

// Lists every appointment of the unit, canceled ones included because deleted_at is not filtered.
// Rows are ordered by start time, with id breaking ties.
Json appointmentsJson(Database& db, std::int64_t companyId) {
    auto row = db.prepare(std::string("SELECT ") + kAppointmentColumns +
                          " FROM appointments a LEFT JOIN customers c ON c.id = a.customer_id "
                          "WHERE a.company_id = ? ORDER BY a.started_at, a.id");
    row.bind(1, companyId);
    Json list = Json::array();
    while (row.step())
        list.push_back(rowJson(row));
    return list;
}

// Each entry is a copy of the current appointment with id, updated_by_id, created_at, user name
// and change text taken from the history row, so every entry shows today's appointment fields next
// to its change. Calling appointmentJson first makes a missing appointment throw notFound instead
// of returning an empty list. The inner JOIN on users leaves out entries whose user row is gone.
// Newest entries come first.
Json historyJson(Database& db, std::int64_t appointmentId) {
    Json base = appointmentJson(db, appointmentId);
    auto row = db.prepare("SELECT h.id, u.name, h.changes_html, h.created_at, h.user_id "
                          "FROM appointment_history h JOIN users u ON u.id = h.user_id "
                          "WHERE h.appointment_id = ? ORDER BY h.created_at DESC, h.id DESC");
    row.bind(1, appointmentId);
    Json list = Json::array();
    while (row.step()) {
        Json entry = base;
        entry["id"] = row.integer(0);
        entry["updated_by_id"] = row.integer(4);
        entry["user_name"] = row.text(1);
        entry["changes_to_text"] = row.text(2);
        entry["created_at"] = localIso(row.integer(3));
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace pdv::sandbox
