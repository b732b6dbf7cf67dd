/*
 * Converts the small lookup lists from JSON with a FieldReader. The four record kinds that hold
 * just an id and a name share idAndName. State and CardBrand read their own extra keys instead.
 * Each list function passes its value to recordsFromJsonArray, which throws unless the value is a
 * list and converts the elements in order. As a result, one bad element fails the whole list.
 */
#include "core/models/lookup_records.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
// The id and name shared by most lookup records.
template <typename Record> Record idAndName(const Json& json, std::string_view record) {
    // Record must be default-constructible and have optional id and name members. The label is
    // passed to FieldReader together with the json.
    FieldReader r(json, record);
    Record out;
    out.id = r.intOrNull("id");
    out.name = r.textOrNull("name");
    return out;
}
} // namespace

EntryCategory EntryCategory::fromJson(const Json& json) {
    return idAndName<EntryCategory>(json, "EntryCategory");
}

Channel Channel::fromJson(const Json& json) {
    return idAndName<Channel>(json, "Channel");
}

City City::fromJson(const Json& json) {
    return idAndName<City>(json, "City");
}

PaymentMethod PaymentMethod::fromJson(const Json& json) {
    return idAndName<PaymentMethod>(json, "PaymentMethod");
}

// State has short_name and full_name in place of name, so it cannot use idAndName.
State State::fromJson(const Json& json) {
    FieldReader r(json, "State");
    State s;
    s.id = r.intOrNull("id");
    s.shortName = r.textOrNull("short_name");
    s.fullName = r.textOrNull("full_name");
    return s;
}

// CardBrand is id and name plus image_url, which is kept as text.
CardBrand CardBrand::fromJson(const Json& json) {
    FieldReader r(json, "CardBrand");
    CardBrand c;
    c.id = r.intOrNull("id");
    c.name = r.textOrNull("name");
    c.imageUrl = r.textOrNull("image_url");
    return c;
}

// The result keeps the backend's order. An empty array gives an empty vector, while anything other
// than a list throws ConversionError.
std::vector<EntryCategory> entryCategoriesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<EntryCategory>(list, "EntryCategory");
}

std::vector<Channel> channelsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Channel>(list, "Channel");
}

std::vector<City> citiesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<City>(list, "City");
}

std::vector<State> statesFromJsonArray(const Json& list) {
    return recordsFromJsonArray<State>(list, "State");
}

std::vector<PaymentMethod> paymentMethodsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<PaymentMethod>(list, "PaymentMethod");
}

std::vector<CardBrand> cardBrandsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<CardBrand>(list, "CardBrand");
}

} // namespace pdv::core
