/*
 * Converts a backend customer object into a Customer through FieldReader on `Json`, flattening its
 * nested parts. City and state become ids, the channel becomes an id, the phone and e-mail lists
 * become their first entry, and the country becomes its name. Each nested part gets its own
 * FieldReader labelled with its path, such as "Customer.city", for the error text.
 */
#include "core/models/customer.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

namespace {
// The "id" of the object under key, or the value itself (integer or null).
std::optional<std::int64_t> idOfObjectOrValue(const FieldReader& r, std::string_view key,
                                              std::string_view record) {
    // An object {"id": 5} and a bare 5 both give 5.
    if (const Json* object = r.objectIfAny(key)) {
        return FieldReader(*object, record).intOrNull("id");
    }
    return r.intOrNull(key);
}

// The text under field of the first element of a non-empty list; the empty text otherwise.
std::optional<std::string> firstOfList(const FieldReader& r, std::string_view key,
                                       std::string_view field, std::string_view record) {
    const Json& list = r.at(key);
    // Anything but a non-empty list gives the empty text, not null. A first entry whose field is
    // null gives null.
    if (!list.is_array() || list.empty()) {
        return std::string();
    }
    return FieldReader(list.front(), record).textOrNull(field);
}
} // namespace

Customer Customer::fromJson(const Json& json) {
    FieldReader r(json, "Customer");
    Customer c;
    c.id = r.intOrNull("id");
    c.cityId = idOfObjectOrValue(r, "city", "Customer.city");
    c.stateId = idOfObjectOrValue(r, "state", "Customer.state");
    const Json* channel = r.objectIfAny("channel");
    // Anything but a non-empty object, an empty {} included, gives 0, the same as no channel. A
    // non-empty one must carry an integer or null id.
    c.channelId = channel && !channel->empty()
                      ? FieldReader(*channel, "Customer.channel").intOrNull("id")
                      : std::optional<std::int64_t>(0);
    c.shortName = r.textOrNull("short_name");
    c.phone = firstOfList(r, "phones", "number", "Customer.phones");
    c.email = firstOfList(r, "emails", "address", "Customer.emails");
    c.zip = r.textOrNull("zip");
    c.address = r.textOrNull("address");
    c.addressNumber = r.textOrNull("address_number");
    // The country may come as an object, whose name is taken, or as a plain text.
    if (const Json* country = r.objectIfAny("country")) {
        c.country = FieldReader(*country, "Customer.country").textOrNull("name");
    } else {
        c.country = r.textOrNull("country");
    }
    c.neighborhood = r.textOrNull("neighborhood");
    c.gender = r.textOrNull("gender");
    // A null birthdate becomes the empty text, because the field is not optional.
    c.birthdate = r.textOr("birthdate", "");
    c.complement = r.textOrNull("complement");
    c.contributorType = r.textOrNull("contributor_type");
    c.federalTaxId = r.textOrNull("federal_tax_id");
    return c;
}

std::vector<Customer> customersFromJsonArray(const Json& list) {
    return recordsFromJsonArray<Customer>(list, "Customer");
}

} // namespace pdv::core
