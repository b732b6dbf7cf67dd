#include "sandbox/router.h"

#include "core/api/answer_reading.h"
#include "sandbox/auth.h"
#include "sandbox/connection_drop.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <thread>

namespace pdv::sandbox {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

// Sends the status line and headers, then closes the connection before any body byte.
void dropConnection(httplib::Response& res) {
    res.status = 200;
    res.set_content_provider(1024, "application/json",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

} // namespace

std::int64_t Call::pathId(int group) const {
    std::int64_t value = 0;
    std::string text = req.matches[group].str();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw notFound("Registro não encontrado");
    return value;
}

core::Json Call::body() const {
    // The nesting guard of the client's own reader: a body nested thousands deep would exhaust
    // the stack wherever it is copied or written again.
    auto parsed = core::readJsonText(req.body);
    if (!parsed || !parsed->is_object())
        throw badRequest("Corpo da requisição inválido");
    return std::move(*parsed);
}

std::string Call::query(const std::string& name) const {
    return req.has_param(name.c_str()) ? req.get_param_value(name.c_str()) : std::string();
}

void Call::json(int status, const core::Json& value) {
    res.status = status;
    res.set_content(value.dump(-1, ' ', false, core::Json::error_handler_t::replace), kJsonType);
}

void Call::text(int status, const std::string& value, const std::string& type) {
    res.status = status;
    res.set_content(value, type.c_str());
}

core::Json errorBody(ErrorKey key, const std::string& message) {
    core::Json body = core::Json::object();
    switch (key) {
    case ErrorKey::Messages:
        body["messages"] = core::Json::array({message});
        break;
    case ErrorKey::Message:
        body["message"] = message;
        break;
    case ErrorKey::Error:
        body["error"] = message;
        break;
    }
    return body;
}

bool isLoopbackPeer(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

httplib::Server::Handler Router::wrap(Access access, Handler handler, ErrorKey key) {
    return [this, access, handler = std::move(handler), key](const httplib::Request& req,
                                                             httplib::Response& res) {
        Call call(req, res, state_);
        if (!isLoopbackPeer(req.remote_addr)) {
            call.json(403, errorBody(ErrorKey::Messages, "Acesso restrito a esta máquina"));
            return;
        }
        bool dropAfterHandling = false;
        if (access != Access::Loopback) {
            std::uint64_t releases = 0;
            if (auto fault = state_.faults.take(req.method, req.target, releases)) {
                dropAfterHandling = fault->dropAfterHandling;
                if (fault->delayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
                if (fault->hold)
                    state_.faults.waitForRelease(releases);
                if (fault->drop) {
                    dropConnection(res);
                    return;
                }
                if (fault->status) {
                    // 1xx, 204 and 304 answers end at their headers: a body would be read as the
                    // start of the next answer on the same connection.
                    const bool bodiless =
                        *fault->status < 200 || *fault->status == 204 || *fault->status == 304;
                    call.text(*fault->status, bodiless ? "" : fault->body.value_or(""), kJsonType);
                    return;
                }
            }
        }
        std::lock_guard lock(state_.lock);
        try {
            // Everything a request writes is one transaction: a refusal or a failure half way
            // leaves nothing of it. Control paths manage the store themselves.
            std::optional<Transaction> transaction;
            if (access != Access::Loopback)
                transaction.emplace(state_.db);
            if (access == Access::Signed) {
                call.caller = authenticate(state_.db, req.get_header_value("Authorization"),
                                           req.get_header_value("X-Company-Id"));
                if (!call.caller) {
                    call.json(401, errorBody(ErrorKey::Messages, "Não autorizado"));
                    return;
                }
            }
            handler(call);
            if (transaction)
                transaction->commit();
            // The request is stored; its answer is lost before its first byte (or, where the
            // connection cannot be found, after its status line).
            if (dropAfterHandling && !closeConnectionNow(req.local_port, req.remote_port))
                dropConnection(res);
        } catch (const HttpError& error) {
            call.json(error.status, errorBody(key, error.what()));
        } catch (const std::exception& error) {
            std::cerr << "pdv-sandbox: " << req.method << " " << req.path
                      << " failed: " << error.what() << std::endl;
            call.json(500, errorBody(key, "Erro interno do servidor"));
        }
    };
}

void Router::get(const std::string& pattern, Access access, Handler handler, ErrorKey key) {
    server_.Get(pattern, wrap(access, std::move(handler), key));
}

void Router::post(const std::string& pattern, Access access, Handler handler, ErrorKey key) {
    server_.Post(pattern, wrap(access, std::move(handler), key));
}

void Router::put(const std::string& pattern, Access access, Handler handler, ErrorKey key) {
    server_.Put(pattern, wrap(access, std::move(handler), key));
}

void Router::del(const std::string& pattern, Access access, Handler handler, ErrorKey key) {
    server_.Delete(pattern, wrap(access, std::move(handler), key));
}

} // namespace pdv::sandbox
