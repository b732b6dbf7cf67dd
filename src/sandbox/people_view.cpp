/*
 * Reads users and units from the database and shapes them as JSON records for the client.
 * companyJson parses the unit's stored profile and rewrites logo_url through state.url, and
 * userCompaniesJson lists a user's units by calling it for each id. professionalJson and
 * userRefJson describe users, the latter through userName. A missing unit or user in companyJson
 * or professionalJson raises a 404 HttpError, which also fails any list built from them.
 */
#include "sandbox/people_view.h"

#include "sandbox/http_error.h"

namespace pdv::sandbox {

core::Json companyJson(SandboxState& state, std::int64_t companyId) {
    auto statement = state.db.prepare("SELECT profile FROM companies WHERE id = ?");
    statement.bind(1, companyId);
    if (!statement.step())
        throw notFound("Unidade não encontrada");
    core::Json company = core::Json::parse(statement.text(0));
    // Only a string logo_url is rewritten; every other field stays as stored.
    if (company.contains("logo_url") && company["logo_url"].is_string())
        company["logo_url"] = state.url(company["logo_url"].get<std::string>());
    return company;
}

core::Json userCompaniesJson(SandboxState& state, std::int64_t userId) {
    core::Json list = core::Json::array();
    auto statement = state.db.prepare(
        "SELECT company_id FROM user_companies WHERE user_id = ? ORDER BY position, company_id");
    statement.bind(1, userId);
    std::vector<std::int64_t> ids;
    // All ids are read before the first companyJson call, so the listing statement is stepped to
    // its end before the nested queries run. A missing unit then throws a 404 for the whole list.
    while (statement.step())
        ids.push_back(statement.integer(0));
    for (auto id : ids)
        list.push_back(companyJson(state, id));
    return list;
}

core::Json professionalJson(SandboxState& state, std::int64_t userId) {
    auto statement = state.db.prepare(
        "SELECT id, name, profile, avatar, email, username FROM users WHERE id = ?");
    statement.bind(1, userId);
    if (!statement.step())
        throw notFound("Usuário não encontrado");
    core::Json user = core::Json::object();
    user["id"] = statement.integer(0);
    user["name"] = statement.text(1);
    user["profile"] = statement.text(2);
    auto avatar = statement.optText(3);
    // A null or empty avatar gives JSON null instead of an address.
    user["avatar_url"] = avatar && !avatar->empty() ? core::Json(state.url(*avatar)) : core::Json();
    user["email"] = statement.text(4);
    user["username"] = statement.text(5);
    return user;
}

core::Json userRefJson(SandboxState& state, std::optional<std::int64_t> userId) {
    if (!userId)
        return nullptr;
    core::Json ref = core::Json::object();
    ref["id"] = *userId;
    // An unknown user id still yields an object, with an empty name.
    ref["name"] = userName(state.db, *userId);
    return ref;
}

std::string userName(Database& db, std::int64_t userId) {
    auto statement = db.prepare("SELECT name FROM users WHERE id = ?");
    statement.bind(1, userId);
    // Returns an empty string when no user has this id.
    return statement.step() ? statement.text(0) : std::string();
}

} // namespace pdv::sandbox
