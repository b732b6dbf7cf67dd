#pragma once

#include "core/api/http_client.h"

#include <vector>

namespace pdv::app::test_support {

// Passes every request on to a real client and keeps a copy, so tests can see what was sent, and
// counts the requests still waiting for their answer.
class RecordingHttpClient : public core::HttpClient {
public:
    explicit RecordingHttpClient(core::HttpClient& real) : real_(real) {}

    void send(core::HttpRequest request, core::HttpCallback done) override {
        requests.push_back(request);
        ++pending;
        std::string url = request.url;
        real_.send(std::move(request), [this, url = std::move(url),
                                        done = std::move(done)](core::HttpResult result) {
            answeredUrls.push_back(url); // before the answer is applied: tests wait for late ones
            // Requests the answer starts are counted before this one ends.
            done(std::move(result));
            --pending;
        });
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
    // The URLs of the answers (or failures) that have come back so far, in arrival order.
    std::vector<std::string> answeredUrls;

    // How many answers to URLs containing `part` have come back.
    int answered(const std::string& part) const {
        int count = 0;
        for (const auto& url : answeredUrls)
            count += url.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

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
