/*
 * Converts a Professional between a JSON object and its six optional fields. fromJson reads them
 * with a FieldReader, toJson writes them back, and the list function maps a JSON list in order
 * through recordsFromJsonArray.
 */
#include "core/models/professional.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
// An empty optional becomes JSON null. This keeps the key present rather than dropping it.
template <typename T> Json orNull(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}
} // namespace

Professional Professional::fromJson(const Json& json) {
    FieldReader r(json, "Professional");
    Professional p;
    p.id = r.intOrNull("id");
    p.name = r.textOrNull("name");
    p.profile = r.textOrNull("profile");
    p.avatarUrl = r.textOrNull("avatar_url");
    p.email = r.textOrNull("email");
    p.username = r.textOrNull("username");
    return p;
}

// Every key is always written, so fromJson(toJson()) yields a record equal to this one.
Json Professional::toJson() const {
    Json j = Json::object();
    j["id"] = orNull(id);
    j["name"] = orNull(name);
    j["profile"] = orNull(profile);
    j["avatar_url"] = orNull(avatarUrl);
    j["email"] = orNull(email);
    j["username"] = orNull(username);
    return j;
}

std::vector<Professional> professionalsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Professional>(list, "Professional");
}

} // namespace pdv::core
