#pragma once

#include "build_paths.h"
#include "core/api/api_service.h"
#include "core/api/http_client.h"
#include "core/session/scheduler.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"

#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pdv::core::testing {

// The text of a recorded backend answer in tests/fixtures/api.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KAVRIN_FIXTURES_DIR) + "/api/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records every request and answers with canned results, in the order they were queued: like the
// real client, never inside send() but on a later turn of `scheduler` (its own unless a fixture
// shares one), or (with holdAnswers) only when a test releases them.
class FakeHttpClient : public HttpClient {
public:
    std::vector<HttpRequest> requests;
    std::deque<HttpResult> canned;
    bool holdAnswers = false;
    std::vector<HttpCallback> held;
    ManualScheduler ownTurns;
    Scheduler* scheduler = &ownTurns;

    void send(HttpRequest request, HttpCallback done) override {
        requests.push_back(std::move(request));
        if (holdAnswers) {
            held.push_back(std::move(done));
            return;
        }
        // The answer is taken now, so answers keep the order of their requests.
        scheduler->post(
            [done = std::move(done), answer = nextAnswer()]() mutable { done(std::move(answer)); });
    }

    // Delivers the answers waiting on the client's own turns.
    void settle() {
        while (ownTurns.pending() > 0)
            ownTurns.runPending();
    }

    void answer(int status, std::string body, HttpHeaders headers = {}) {
        canned.push_back(HttpResponse{status, std::move(headers), std::move(body)});
    }
    void answerJson(int status, const Json& body, HttpHeaders headers = {}) {
        answer(status, body.dump(), std::move(headers));
    }
    void failNetwork(std::string message) {
        canned.push_back(std::unexpected(NetworkFailure{message}));
    }

    // Answers the oldest held request with the next canned answer.
    void releaseOne() {
        HttpCallback done = std::move(held.front());
        held.erase(held.begin());
        done(nextAnswer());
    }

    const HttpRequest& last() const { return requests.back(); }

private:
    HttpResult nextAnswer() {
        if (canned.empty()) {
            return std::unexpected(NetworkFailure{"no canned answer"});
        }
        HttpResult next = std::move(canned.front());
        canned.pop_front();
        return next;
    }
};

class MemoryStorage : public SessionStorage {
public:
    std::optional<std::string> load() override { return std::nullopt; }
    bool save(const std::string&) override { return true; }
    std::optional<std::string> setAside() override { return std::nullopt; }
};

// The service over a fake client and an empty, opened session store.
struct ApiFixture {
    static constexpr const char* baseUrl = "https://api.kavrin.test";
    ManualScheduler scheduler;
    MemoryStorage storage;
    SessionStore session{scheduler, storage};
    FakeHttpClient http;
    ApiService api{http, session, baseUrl};

    ApiFixture() {
        session.open();
        http.scheduler = &scheduler;
    }

    // Runs what waits for the event loop's next turns: answers, refusals, saves.
    void settle() {
        while (scheduler.pending() > 0)
            scheduler.runPending();
    }
};

// Holds what an operation's callback received.
template <class T> struct Outcome {
    std::optional<ApiResult<T>> result;
    int calls = 0;

    ApiCallback<T> callback() {
        return [this](ApiResult<T> r) {
            ++calls;
            result = std::move(r);
        };
    }
    bool succeeded() const { return result && result->has_value(); }
    const T& value() const { return **result; }
    const ApiError& error() const { return result->error(); }
};

inline HttpHeaders jsonUtf8() {
    return {{"Content-Type", "application/json; charset=utf-8"}};
}

} // namespace pdv::core::testing
