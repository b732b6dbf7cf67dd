/*
 * Builds HTTP requests for backend endpoints and passes each answer through a chain of handlers.
 * send turns a transport failure into a Network error, and exchange turns any status other than
 * the endpoint's success code into a failure read from its error key. confirm, signin and the
 * record fetchers build on exchange, and headers are read again from the session store for every
 * request. signin runs as a sequence: post the credentials, write the answer to the session, fetch
 * professionals with the headers just written, then store them.
 */
#include "core/api/api_service.h"

#include "core/api/environment_label.h"
#include "core/api/signin_writes.h"
#include "core/models/professional.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

namespace pdv::core {

namespace {

// A header value never carries a line break or a NUL, whatever the session holds.
std::string headerSafe(std::string text) {
    // Removes CR, LF and NUL so a session value cannot end the header or add another header line.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return text;
}

} // namespace

ApiService::ApiService(HttpClient& http, SessionStore& session, std::string baseUrl)
    : http_(&http), session_(&session), baseUrl_(std::move(baseUrl)) {}

HttpHeaders ApiService::authHeader() const {
    return {
        {"Content-Type", "application/json"},
        {"X-Origin", "PDV_DESKTOP"},
        {"X-Company-Id", headerSafe(session_->headerText(session_keys::companyId))},
        {"Authorization", headerSafe(session_->headerText(session_keys::authToken))},
    };
}

void ApiService::writeEnvironment() const {
    // The label is the same at nearly every start; writing it again would cost a durable save of
    // the session file before the window is first painted.
    const std::string label = environmentLabel(baseUrl_);
    if (session_->readText(session_keys::environment) == label)
        return;
    session_->write(session_keys::environment, Json(label));
}

HttpRequest ApiService::request(const Endpoint& endpoint) const {
    // The target is appended to the base URL as given, so it must begin with "/" and be already
    // encoded.
    HttpRequest request{.method = endpoint.method, .url = baseUrl_ + endpoint.target};
    request.headers = authHeader();
    // Endpoint headers follow the four auth headers and are cleaned the same way.
    for (const auto& [name, value] : endpoint.headers) {
        request.headers.emplace_back(name, headerSafe(value));
    }
    // A GET or DELETE never carries a body, even when the endpoint holds one.
    const bool carriesBody =
        endpoint.method == HttpMethod::Post || endpoint.method == HttpMethod::Put;
    if (carriesBody && endpoint.body) {
        request.body = endpoint.body->dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return request;
}

void ApiService::send(const Endpoint& endpoint, AnswerCallback done) const {
    // Only the callback is captured; the endpoint is not needed once the request is built.
    http_->send(request(endpoint), [done = std::move(done)](HttpResult result) {
        if (!result) {
            done(std::unexpected(
                ApiError::network(std::move(result.error().message), result.error().delivery)));
            return;
        }
        done(std::move(*result));
    });
}

void ApiService::exchange(const Endpoint& endpoint, AnswerCallback done) const {
    send(endpoint,
         [success = endpoint.success, errorKey = std::string(endpoint.errorKey),
          failure = endpoint.failure, done = std::move(done)](ApiResult<HttpResponse> answer) {
             // A network failure has no status and passes through unchanged.
             if (answer && answer->status != success) {
                 done(std::unexpected(failureFromAnswer(*answer, errorKey, failure)));
                 return;
             }
             done(std::move(answer));
         });
}

void ApiService::confirm(const Endpoint& endpoint, ApiCallback<bool> done) const {
    exchange(endpoint, [done = std::move(done)](ApiResult<HttpResponse> answer) {
        if (!answer) {
            done(std::unexpected(std::move(answer.error())));
            return;
        }
        done(true);
    });
}

void ApiService::signin(std::string email, std::string password, ApiCallback<bool> done) const {
    Json body = Json::object();
    body["email"] = std::move(email);
    body["password"] = std::move(password);
    // A copy of the service is captured so the callback does not depend on this object; the client
    // and store it points to must still be alive.
    const ApiService self = *this;
    exchange({.method = HttpMethod::Post,
              .target = "/auth/v1/signin",
              .body = std::move(body),
              .success = 201},
             [self, done = std::move(done)](ApiResult<HttpResponse> answer) {
                 if (!answer) {
                     done(std::unexpected(std::move(answer.error())));
                     return;
                 }
                 ApiResult<Json> body = readAnswerBody(*answer, BodyForm::U);
                 if (!body) {
                     done(std::unexpected(std::move(body.error())));
                     return;
                 }
                 // A failed write ends the sign-in before professionals are requested.
                 auto written = writeSigninAnswer(*self.session_, *body, answer->status);
                 if (!written) {
                     done(std::unexpected(std::move(written.error())));
                     return;
                 }
                 // Carries the token and company id just written.
                 self.professionals(
                     [session = self.session_, done](ApiResult<std::vector<Professional>> list) {
                         if (!list) {
                             done(std::unexpected(std::move(list.error())));
                             return;
                         }
                         // Professionals reach the session only after every earlier step has
                         // succeeded.
                         session->write(session_keys::professionals, std::move(*list));
                         done(true);
                     });
             });
}

void ApiService::signout(ApiCallback<bool> done) const {
    // Posted to the scheduler so done runs after signout has returned, as with every other
    // operation.
    later([done = std::move(done)] { done(true); });
}

void ApiService::later(std::function<void()> task) const {
    session_->scheduler().post(std::move(task));
}

} // namespace pdv::core
