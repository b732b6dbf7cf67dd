#include "core/models/lookup_records.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
// The id and name shared by most lookup records.
template <typename Record> Record idAndName(const Json& json, std::string_view record) {
    FieldReader r(json, record);
    Record out;
    out.id = r.intOrNull("id");
    out.name = r.textOrNull("name");
    return out;
}
} // namespace

Categorie Categorie::fromJson(const Json& json) {
    return idAndName<Categorie>(json, "Categorie");
}

Channel Channel::fromJson(const Json& json) {
    return idAndName<Channel>(json, "Channel");
}

City City::fromJson(const Json& json) {
    return idAndName<City>(json, "City");
}

Payment Payment::fromJson(const Json& json) {
    return idAndName<Payment>(json, "Payment");
}

Statie Statie::fromJson(const Json& json) {
    FieldReader r(json, "Statie");
    Statie s;
    s.id = r.intOrNull("id");
    s.shortName = r.textOrNull("short_name");
    s.fullName = r.textOrNull("full_name");
    return s;
}

Credit Credit::fromJson(const Json& json) {
    FieldReader r(json, "Credit");
    Credit c;
    c.id = r.intOrNull("id");
    c.name = r.textOrNull("name");
    c.imageUrl = r.textOrNull("image_url");
    return c;
}

std::vector<Categorie> categoriesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Categorie>(list, "Categorie");
}

std::vector<Channel> channelsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Channel>(list, "Channel");
}

std::vector<City> citiesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<City>(list, "City");
}

std::vector<Statie> statesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Statie>(list, "Statie");
}

std::vector<Payment> paymentFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Payment>(list, "Payment");
}

std::vector<Credit> creditFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Credit>(list, "Credit");
}

} // namespace pdv::core
