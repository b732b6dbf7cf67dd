// Sign-in, password recovery and change, the unit's users and the unit switch.
#include "core/api/answer_reading.h"
#include "sandbox/auth.h"
#include "sandbox/people_view.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/time_text.h"

#include <algorithm>
#include <cctype>

namespace pdv::sandbox {

namespace {

using core::Json;

// Only users allowed to sign in are found, so a disabled account reads as an unknown email
// everywhere this is used.
std::optional<std::int64_t> userIdByEmail(Database& db, const std::string& email) {
    auto statement = db.prepare("SELECT id FROM users WHERE email = ? AND can_sign_in = 1");
    statement.bind(1, email);
    if (!statement.step())
        return std::nullopt;
    return statement.integer(0);
}

// The stored default unit is used only while the user still belongs to it (the join). Otherwise
// the first membership by position is used. With no membership at all, the caller gets a 401.
std::int64_t defaultCompanyOf(Database& db, std::int64_t userId) {
    auto statement =
        db.prepare("SELECT u.default_company_id FROM users u JOIN user_companies uc "
                   "ON uc.user_id = u.id AND uc.company_id = u.default_company_id WHERE u.id = ?");
    statement.bind(1, userId);
    if (statement.step())
        return statement.integer(0);
    auto first = db.prepare(
        "SELECT company_id FROM user_companies WHERE user_id = ? ORDER BY position LIMIT 1");
    first.bind(1, userId);
    if (!first.step())
        throw HttpError(401, "Usuário sem unidade");
    return first.integer(0);
}

// Length counts bytes. "abcdefg1" passes; "abcdefgh" fails for lack of a digit; "abc1" fails for
// length.
bool acceptablePassword(const std::string& password) {
    bool letter = std::ranges::any_of(password, [](unsigned char c) { return std::isalpha(c); });
    bool digit = std::ranges::any_of(password, [](unsigned char c) { return std::isdigit(c); });
    return password.size() >= 8 && letter && digit;
}

// The body is read directly instead of through call.body(). A missing or non-object body therefore
// yields empty fields and the same 401 as bad credentials, rather than a 400.
void signin(Call& call) {
    const Json body = core::readJsonText(call.req.body).value_or(Json());
    const auto text = [&](const char* key) {
        return body.is_object() && body.contains(key) && body[key].is_string()
                   ? body[key].get<std::string>()
                   : std::string();
    };
    std::string email = text("email");
    std::string password = text("password");
    auto userId = userIdByEmail(call.db(), email);
    // An unknown email, an empty email and a wrong password all give one message, and the lookup
    // runs before the empty check.
    if (email.empty() || !userId || !passwordMatches(call.db(), *userId, password))
        throw HttpError(401, "Email e/ou senha inválidos");
    // The issued token is tied to this unit, and the same unit is echoed back as default_company.
    std::int64_t companyId = defaultCompanyOf(call.db(), *userId);
    Json user = professionalJson(call.state, *userId);
    user["token"] = issueToken(call.db(), *userId, companyId);
    user["default_company"] = companyJson(call.state, companyId);
    Json content = Json::object();
    content["user"] = std::move(user);
    content["companies"] = userCompaniesJson(call.state, *userId);
    call.json(201, Json{{"content", std::move(content)}});
}

// A known email only records the request time in password_resets. Refusals on this path carry
// their message under "error" (see its registration).
void forgotPassword(Call& call) {
    Json body = call.body();
    std::string email = requiredText(body, "email");
    auto userId = userIdByEmail(call.db(), email);
    if (!userId)
        throw notFound("Email não encontrado");
    call.db().run("INSERT INTO password_resets (user_id, requested_at) VALUES (?, ?)",
                  {*userId, nowMs()});
    call.json(201, Json{{"content", Json{{"message", "Instruções enviadas para " + email}}}});
}

void listUsers(Call& call) {
    auto statement =
        call.db().prepare("SELECT u.id FROM users u JOIN user_companies uc ON uc.user_id = u.id "
                          "WHERE uc.company_id = ? ORDER BY u.name, u.id");
    statement.bind(1, call.user().companyId);
    // The ids are gathered first, so the listing statement has finished stepping before any
    // professionalJson call.
    std::vector<std::int64_t> ids;
    while (statement.step())
        ids.push_back(statement.integer(0));
    Json list = Json::array();
    for (auto id : ids)
        list.push_back(professionalJson(call.state, id));
    call.json(200, Json{{"content", std::move(list)}});
}

// Membership is checked before a new token is issued for the same user bound to the chosen unit.
// The answer's content is that token itself.
void changeCompany(Call& call) {
    Json body = call.body();
    std::int64_t companyId = requiredInteger(body, "company_id");
    if (!userBelongsTo(call.db(), call.user().userId, companyId))
        throw unprocessable("Unidade não disponível para este usuário");
    call.json(201, Json{{"content", issueToken(call.db(), call.user().userId, companyId)}});
}

// The checks run in a fixed order: the current password first, then the strength of the new one,
// then that it differs. A wrong current password is therefore reported even when the new one is
// also weak.
void changePassword(Call& call) {
    Json body = call.body();
    std::string current = requiredText(body, "password");
    std::string next = requiredText(body, "new_password");
    if (!passwordMatches(call.db(), call.user().userId, current))
        throw unprocessable("Senha atual incorreta");
    if (!acceptablePassword(next))
        throw unprocessable("A nova senha deve ter ao menos 8 caracteres, com letras e números");
    if (next == current)
        throw unprocessable("A nova senha deve ser diferente da atual");
    setPassword(call.db(), call.user().userId, next);
    // This runs after the new password is stored, and passes along the request's own Authorization
    // header.
    endOtherTokens(call.db(), call.user().userId, call.req.get_header_value("Authorization"));
    call.json(201, Json{{"content", Json{{"message", "Senha alterada com sucesso"}}}});
}

} // namespace

// Sign-in and password recovery need no token. Each route's error key decides where its refusal
// text is placed in the body.
void addAccountRoutes(Router& router) {
    router.post("/auth/v1/signin", Access::Public, signin);
    router.post("/auth/v1/authentications/forgot_password", Access::Public, forgotPassword,
                ErrorKey::Error);
    router.get("/private/v1/users/list", Access::Signed, listUsers);
    router.post("/private/v1/users/change_company", Access::Signed, changeCompany);
    router.post("/private/v1/users/change_password", Access::Signed, changePassword,
                ErrorKey::Message);
}

} // namespace pdv::sandbox
