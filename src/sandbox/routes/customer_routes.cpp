// Customers and the lookups of the customer form (states, cities, channels).
#include "sandbox/customer_store.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// The search text comes from the query and may be empty. For each id that searchCustomers returns,
// the handler builds the customer's JSON. The list is nested as content.contacts rather than sent
// as a bare array.
void getCustomers(Call& call) {
    Json contacts = Json::array();
    for (auto id : searchCustomers(call.db(), call.user().companyId, call.query("search")))
        contacts.push_back(customerJson(call.db(), call.user().companyId, id));
    call.json(200, Json{{"content", Json{{"contacts", std::move(contacts)}}}});
}

// The id comes from the path's (\d+) capture. Details are looked up within the caller's unit.
void show(Call& call) {
    call.json(200, Json{{"content",
                         customerDetailsJson(call.state, call.user().companyId, call.pathId())}});
}

// The body is turned into input, inserted with the current time, and then read back through
// customerJson. The 201 reply shows what the database holds, not the posted body.
void postCustomer(Call& call) {
    CustomerInput input = customerInputFromJson(call.db(), call.body());
    std::int64_t id = insertCustomer(call.db(), call.user().companyId, input, nowMs());
    call.json(201, Json{{"content", customerJson(call.db(), call.user().companyId, id)}});
}

void putCustomer(Call& call) {
    std::int64_t id = call.pathId();
    Json body = call.body();
    // An id in the body is optional, but when present it must equal the path id. For example, PUT
    // /contacts/7 with "id": 8 is refused, while no id or "id": 7 is accepted.
    if (auto bodyId = optionalInteger(body, "id"); bodyId && *bodyId != id)
        throw unprocessable("O id do corpo difere do endereço");
    updateCustomer(call.db(), call.user().companyId, id, customerInputFromJson(call.db(), body),
                   nowMs());
    call.json(200, Json{{"content", customerJson(call.db(), call.user().companyId, id)}});
}

// States are not filtered by unit and are sorted by their full name.
void states(Call& call) {
    auto row = call.db().prepare("SELECT id, short_name, full_name FROM states ORDER BY full_name");
    Json list = Json::array();
    while (row.step())
        list.push_back(
            Json{{"id", row.integer(0)}, {"short_name", row.text(1)}, {"full_name", row.text(2)}});
    call.json(200, Json{{"content", std::move(list)}});
}

void cities(Call& call) {
    // A missing or non-numeric state_id is refused. The state's existence is not checked, so an
    // unknown id just yields an empty list.
    auto state = parseInteger(call.query("state_id"));
    if (!state)
        throw unprocessable("Informe state_id");
    auto row = call.db().prepare("SELECT id, name FROM cities WHERE state_id = ? ORDER BY name");
    row.bind(1, *state);
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)}, {"name", row.text(1)}});
    call.json(200, Json{{"content", std::move(list)}});
}

// Channels are not filtered by unit and keep their id order.
void channels(Call& call) {
    auto row = call.db().prepare("SELECT id, name FROM channels ORDER BY id");
    Json list = Json::array();
    while (row.step())
        list.push_back(Json{{"id", row.integer(0)}, {"name", row.text(1)}});
    call.json(200, Json{{"content", std::move(list)}});
}

} // namespace

// Every customer path requires a signed caller. The two (\d+) patterns feed pathId.
void addCustomerRoutes(Router& router) {
    router.get("/private/v1/contacts/list", Access::Signed, getCustomers);
    router.get(R"(/private/v1/contacts/(\d+))", Access::Signed, show);
    router.post("/private/v1/contacts", Access::Signed, postCustomer);
    router.put(R"(/private/v1/contacts/(\d+))", Access::Signed, putCustomer);
    router.get("/private/v1/states/list", Access::Signed, states);
    router.get("/private/v1/cities/list", Access::Signed, cities);
    router.get("/private/v1/channels/list", Access::Signed, channels);
}

} // namespace pdv::sandbox
