#pragma once

#include "core/api/http_client.h"

#include <vector>

namespace pdv::app::test_support {

// Passes every request on to a real client and keeps a copy, so tests can see what was sent, and
// counts the requests still waiting for their answer and the answers handled, so tests can wait for
// an answer to have been handled before they look.
class RecordingHttpClient : public core::HttpClient {
public:
    explicit RecordingHttpClient(core::HttpClient& real) : real_(real) {}

    void send(core::HttpRequest request, core::HttpCallback done) override {
        requests.push_back(request);
        ++pending;
        const auto url = request.url;
        real_.send(std::move(request),
                   [this, url, done = std::move(done)](core::HttpResult result) {
                       // Requests the answer starts are counted before this one ends.
                       done(std::move(result));
                       --pending;
                       answered.push_back(url); // after the caller has handled it
                   });
    }

    // How many answers (or failures) for URLs containing `part` have been handled.
    std::size_t answersTo(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& url : answered)
            count += url.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // Requests sent whose answer has not been handed over yet.
    int pending = 0;

    // The requests whose URL contains `part`.
    std::vector<core::HttpRequest> matching(const std::string& part) const {
        std::vector<core::HttpRequest> found;
        for (const auto& request : requests) {
            if (request.url.find(part) != std::string::npos)
                found.push_back(request);
        }
        return found;
    }

    std::vector<core::HttpRequest> requests;
    std::vector<std::string> answered; // URLs, in the order their answers were handled

private:
    core::HttpClient& real_;
};

// The value of a header of a request; empty when absent.
inline std::string headerValue(const core::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace pdv::app::test_support
