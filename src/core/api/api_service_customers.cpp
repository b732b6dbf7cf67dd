/*
 * Holds the customer (contact) calls and the lookups that fill a customer's address: cities,
 * states and channels. createCustomer and updateCustomer each write their own leading keys and
 * then call addCustomerFields for the rest, so both send the same field set. customer returns the
 * "content" map as raw Json. All reads use fetch with form U bodies.
 */
#include "core/api/api_service.h"
#include "core/api/url_encoding.h"

namespace pdv::core {

namespace {

// An empty optional becomes JSON null, so the key is still sent.
Json optionalInteger(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Wraps one value as a list of one map. For example, listOfOne("number", "555") gives [{"number":
// "555"}].
Json listOfOne(const char* key, const std::string& text) {
    Json entry = Json::object();
    entry[key] = text;
    return Json::array({entry});
}

// The keys from "federal_tax_id" to "birthdate", shared by the create and update bodies.
void addCustomerFields(Json& body, const ApiService::CustomerFields& fields) {
    body["federal_tax_id"] = fields.federalTaxId;
    // Exactly one phone and one email are sent, each as a list of one entry.
    body["phones"] = listOfOne("number", fields.phone);
    body["emails"] = listOfOne("address", fields.email);
    body["city_id"] = optionalInteger(fields.cityId);
    body["state_id"] = optionalInteger(fields.stateId);
    // The country is always 1, the same id that states() puts in its query.
    body["country_id"] = 1;
    body["address"] = fields.address;
    body["zip"] = fields.zip;
    body["neighborhood"] = fields.neighborhood;
    body["address_number"] = optionalInteger(fields.addressNumber);
    body["complement"] = fields.complement;
    body["channel_id"] = optionalInteger(fields.channelId);
    body["birthdate"] = fields.birthdate;
}

} // namespace

void ApiService::customers(std::string search, ApiCallback<std::vector<Customer>> done) const {
    fetch(
        {.target = withQuery("/private/v1/contacts/list", {{"search", std::move(search)}})},
        BodyForm::U,
        [](const Json& body) {
            return customersFromJsonArray(valueUnder(valueUnder(body, "content"), "contacts"));
        },
        std::move(done));
}

void ApiService::customer(std::int64_t id, ApiCallback<Json> done) const {
    fetch(
        {.target = "/private/v1/contacts/" + std::to_string(id)}, BodyForm::U,
        [](const Json& body) {
            const Json& content = valueUnder(body, "content");
            // Any value other than a map under "content", null included, is rejected with a
            // ConversionError.
            if (!content.is_object()) {
                throw ConversionError("content: expected a map");
            }
            return content;
        },
        std::move(done));
}

void ApiService::createCustomer(const CustomerFields& fields, ApiCallback<bool> done) const {
    Json body = Json::object();
    body["contributor_type"] = fields.contributorType;
    body["short_name"] = fields.shortName;
    // full_name takes the short name too, as it does in updateCustomer.
    body["full_name"] = fields.shortName;
    addCustomerFields(body, fields);
    confirm({.method = HttpMethod::Post,
             .target = "/private/v1/contacts",
             .body = std::move(body),
             .success = 201},
            std::move(done));
}

void ApiService::updateCustomer(std::int64_t id, const CustomerFields& fields,
                                ApiCallback<bool> done) const {
    Json body = Json::object();
    // The id is sent both in the body and in the path.
    body["id"] = id;
    body["short_name"] = fields.shortName;
    body["contributor_type"] = fields.contributorType;
    body["full_name"] = fields.shortName;
    addCustomerFields(body, fields);
    confirm({.method = HttpMethod::Put,
             .target = "/private/v1/contacts/" + std::to_string(id),
             .body = std::move(body)},
            std::move(done));
}

void ApiService::cities(std::int64_t stateId, ApiCallback<std::vector<City>> done) const {
    fetch(
        {.target = withQuery("/private/v1/cities/list", {{"state_id", std::to_string(stateId)}})},
        BodyForm::U,
        [](const Json& body) { return citiesFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

void ApiService::states(ApiCallback<std::vector<State>> done) const {
    fetch(
        {.target = "/private/v1/states/list?country_id=1"}, BodyForm::U,
        [](const Json& body) { return statesFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

void ApiService::channels(ApiCallback<std::vector<Channel>> done) const {
    fetch(
        {.target = "/private/v1/channels/list"}, BodyForm::U,
        [](const Json& body) { return channelsFromJsonArray(valueUnder(body, "content")); },
        std::move(done));
}

} // namespace pdv::core
