#pragma once

#include "core/json.h"
#include "sandbox/http_error.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <functional>
#include <httplib.h>
#include <optional>
#include <string>

namespace pdv::sandbox {

// Who is calling: the user of the token and the unit named by "X-Company-Id".
struct Caller {
    std::int64_t userId = 0;
    std::int64_t companyId = 0;
};

// Where a refusal's message goes in the body: {"messages": [text]}, {"message": text} or
// {"error": text}.
enum class ErrorKey { Messages, Message, Error };

enum class Access {
    Public,   // no token needed (sign-in, password recovery, postal codes, feed, images)
    Signed,   // a valid token and a unit of that user in "X-Company-Id"
    Loopback, // control paths for tests: only peers on this machine
};

class Call {
public:
    Call(const httplib::Request& req, httplib::Response& res, SandboxState& state)
        : req(req), res(res), state(state) {}

    const httplib::Request& req;
    httplib::Response& res;
    SandboxState& state;
    std::optional<Caller> caller;

    Database& db() { return state.db; }
    const Caller& user() const { return *caller; }
    // The path's captured number (the first group of its pattern by default).
    std::int64_t pathId(int group = 1) const;
    // The request body as a JSON object; 400 when it is not one or nests deeper than the
    // client's reader takes (maxJsonNesting).
    core::Json body() const;
    // A query parameter ("" when absent).
    std::string query(const std::string& name) const;

    void json(int status, const core::Json& value);
    void text(int status, const std::string& value, const std::string& type);
};

using Handler = std::function<void(Call&)>;

// Registers handlers wrapped in what every path shares: fault switches, the store's lock, one
// transaction per request (rolled back on a refusal or a failure), access checks and the
// translation of refusals into error bodies.
class Router {
public:
    Router(httplib::Server& server, SandboxState& state) : server_(server), state_(state) {}

    void get(const std::string& pattern, Access access, Handler handler,
             ErrorKey key = ErrorKey::Messages);
    void post(const std::string& pattern, Access access, Handler handler,
              ErrorKey key = ErrorKey::Messages);
    void put(const std::string& pattern, Access access, Handler handler,
             ErrorKey key = ErrorKey::Messages);
    void del(const std::string& pattern, Access access, Handler handler,
             ErrorKey key = ErrorKey::Messages);

private:
    httplib::Server::Handler wrap(Access access, Handler handler, ErrorKey key);

    httplib::Server& server_;
    SandboxState& state_;
};

core::Json errorBody(ErrorKey key, const std::string& message);
bool isLoopbackPeer(const std::string& address);

} // namespace pdv::sandbox
