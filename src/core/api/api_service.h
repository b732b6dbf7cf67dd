#pragma once

#include "core/api/answer_reading.h"
#include "core/api/api_error.h"
#include "core/api/body_decoding.h"
#include "core/api/http_client.h"
#include "core/json.h"
#include "core/models/conversion_error.h"
#include "core/models/professional.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdv::core {

class SessionStore;

template <class T> using ApiResult = std::expected<T, ApiError>;
template <class T> using ApiCallback = std::function<void(ApiResult<T>)>;

// The program's only way to the backend: one asynchronous operation per endpoint. Every request
// carries the four headers of `authHeader`, rebuilt from the session store for each call; each
// operation has exactly one success status; any other outcome fails the callback with an
// ApiError. Stateless apart from its references: create one wherever needed. The HTTP client and
// the session store must outlive the requests in flight; the service itself need not.
// Callbacks run on the thread the HTTP client answers on.
class ApiService {
public:
    ApiService(HttpClient& http, SessionStore& session, std::string baseUrl);

    const std::string& baseUrl() const { return baseUrl_; }

    // "Content-Type", "X-Origin", "X-Company-Id", "Authorization", in that order; the last two
    // are the session's "companyId" and "authToken" as text, "null" when unset.
    HttpHeaders authHeader() const;

    // Writes the environment label of the base URL to the session key "environment".
    void writeEnvironment() const;

    // Signs in and fills the session (token, company, operator, professionals), in that order.
    void signin(std::string email, std::string password, ApiCallback<bool> done) const;
    // Resolves with true; touches neither the backend nor the session.
    void signout(ApiCallback<bool> done) const;

    // Catalogue and people.
    void getProfessionals(ApiCallback<std::vector<Professional>> done) const;

private:
    // One backend endpoint: what differs between operations.
    struct Endpoint {
        HttpMethod method = HttpMethod::Get;
        std::string target; // path and query, already encoded
        std::optional<Json> body;
        int success = 200;
        std::string_view errorKey = "messages";
    };
    using AnswerCallback = std::function<void(ApiResult<HttpResponse>)>;

    HttpRequest request(const Endpoint& endpoint) const;
    // Sends; the answer as it came (any status), or the network failure.
    void send(const Endpoint& endpoint, AnswerCallback done) const;
    // Sends; the answer when its status is the success code, else the failure read from the
    // operation's error key.
    void exchange(const Endpoint& endpoint, AnswerCallback done) const;
    // An operation whose success body is not read: true on the success status.
    void confirm(const Endpoint& endpoint, ApiCallback<bool> done) const;
    // An operation that reads its success body in the given form and converts it.
    template <class T, class Convert>
    void fetch(const Endpoint& endpoint, BodyForm form, Convert convert, ApiCallback<T> done) const;

    HttpClient* http_;
    SessionStore* session_;
    std::string baseUrl_;
};

// Runs a conversion of a backend answer; anything it throws becomes a parse error.
template <class T, class Convert>
ApiResult<T> convertAnswer(Convert& convert, const Json& body, int status) {
    try {
        return convert(body);
    } catch (const ConversionError& error) {
        return std::unexpected(ApiError::parse(error.what(), status));
    } catch (const std::exception& error) {
        return std::unexpected(
            ApiError::parse(std::string("unexpected answer: ") + error.what(), status));
    }
}

// Reads the success body in `form` and converts it; the callback is called once, outside any
// try block.
template <class T, class Convert>
void ApiService::fetch(const Endpoint& endpoint, BodyForm form, Convert convert,
                       ApiCallback<T> done) const {
    exchange(endpoint, [form, convert = std::move(convert),
                        done = std::move(done)](ApiResult<HttpResponse> answer) mutable {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        ApiResult<Json> body = readAnswerBody(*answer, form);
        if (!body) {
            done(std::unexpected(std::move(body.error())));
            return;
        }
        done(convertAnswer<T>(convert, *body, answer->status));
    });
}

} // namespace pdv::core
