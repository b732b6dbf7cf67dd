// Switches for tests: faults per path and a reset to the starting state. Loopback peers only.
#include "sandbox/routes/routes.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Parses the body into a fault. If parsing fails, the parser's own error is raised through
// unprocessable and nothing is stored. On success the reply is 201 and echoes the stored fault as
// faultToJson writes it, not as it was posted.
void addFault(Call& call) {
    auto fault = faultFromJson(call.body());
    if (!fault)
        throw unprocessable(fault.error());
    call.state.faults.add(*fault);
    call.json(201, Json{{"content", faultToJson(*fault)}});
}

void listFaults(Call& call) {
    Json list = Json::array();
    for (const auto& fault : call.state.faults.list())
        list.push_back(faultToJson(fault));
    call.json(200, Json{{"content", std::move(list)}});
}

// Drops every registered fault at once and answers true.
void clearFaults(Call& call) {
    call.state.faults.clear();
    call.json(200, Json{{"content", true}});
}

void releaseHeld(Call& call) {
    call.state.faults.releaseHeld();
    call.json(200, Json{{"content", true}});
}

// Hands the whole shared state to resetStore and answers true once it returns.
void reset(Call& call) {
    resetStore(call.state);
    call.json(200, Json{{"content", true}});
}

} // namespace

// POST, GET and DELETE share the faults path, and the method picks the handler. The release and
// reset paths take POST only.
void addControlRoutes(Router& router) {
    router.post("/__sandbox/faults", Access::Loopback, addFault);
    router.get("/__sandbox/faults", Access::Loopback, listFaults);
    router.del("/__sandbox/faults", Access::Loopback, clearFaults);
    router.post("/__sandbox/faults/release", Access::Loopback, releaseHeld);
    router.post("/__sandbox/reset", Access::Loopback, reset);
}

} // namespace pdv::sandbox
