#include "loopback_server.h"

#include <chrono>
#include <stdexcept>

namespace pdv::test {

std::string RecordedRequest::header(const std::string& name) const {
    const auto it = headers.find(name);
    // An empty string when the request lacked that header.
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    start(false);
}

LoopbackServer::LoopbackServer(const std::string& certificatePath, const std::string& keyPath)
    : server_(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())) {
    // An SSL server that cannot load its certificate or key reports itself invalid; throwing here
    // keeps a broken server out of the tests.
    if (!server_->is_valid()) {
        throw std::runtime_error("the HTTPS server refused the certificate or key");
    }
    start(true);
}

void LoopbackServer::start(bool https) {
    https_ = https;
    const auto handler = [this](const httplib::Request& rq, httplib::Response& rs) {
        handle(rq, rs);
    };
    // The ".*" pattern routes every path to handle, which does its own lookup.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->set_keep_alive_timeout(1);
    // A port of 0 or below means no port could be bound.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Polls up to 500 × 10 ms = 5 s for the listener to start, so requests sent right after
    // construction find it; it does not throw if it never starts.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LoopbackServer::~LoopbackServer() {
    // Releasing first wakes any request waiting on a held answer, so stop and join do not wait for
    // the 20 s bound.
    release();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackServer::respond(const std::string& path, Canned answer) {
    std::lock_guard lock(mutex_);
    // Answers are keyed by path without the query; a later answer for the same path replaces the
    // earlier.
    answers_[path] = std::move(answer);
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(mutex_);
        // The flag stays set, so held answers asked for later return at once.
        isReleased_ = true;
    }
    released_.notify_all();
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    // A copy taken under the lock, so the caller can read it while the server keeps recording.
    return requests_;
}

void LoopbackServer::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // Recorded before the lookup, so requests answered with 404 still appear in requests().
    requests_.push_back(
        {request.method, request.path, request.target, request.body, request.headers});
    const auto it = answers_.find(request.path);
    if (it == answers_.end()) {
        response.status = 404;
        return;
    }
    // The answer is copied because the wait below releases the lock, during which respond may
    // replace the map entry.
    const Canned answer = it->second;
    if (answer.held) {
        // Bounded, so a test that forgets release() still ends.
        released_.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased_; });
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    // Content is set only when there is a body or a content type, so an answer of status and
    // headers alone sends no body.
    if (!answer.body.empty() || !answer.contentType.empty()) {
        response.set_content(answer.body, answer.contentType.c_str());
    }
}

} // namespace pdv::test
