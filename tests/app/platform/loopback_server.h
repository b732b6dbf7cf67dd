#pragma once

// A real HTTP (or HTTPS) server on 127.0.0.1 and a free port, run on its own thread, that records
// every request and answers from a table of canned responses.
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pdv::test {

struct RecordedRequest {
    std::string method;
    std::string path;
    // The request target exactly as it came on the request line (path and query, still encoded).
    std::string target;
    std::string body;
    httplib::Headers headers;

    // The first value of a header, "" when absent (names compare without regard to case).
    std::string header(const std::string& name) const;
    bool has(const std::string& name) const { return headers.find(name) != headers.end(); }
};

struct Canned {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    httplib::Headers headers;
    // Wait for release() before answering.
    bool held = false;
};

class LoopbackServer {
public:
    LoopbackServer();
    // An HTTPS server with the given PEM certificate and key.
    LoopbackServer(const std::string& certificatePath, const std::string& keyPath);
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The answer to every method on `path`; unknown paths get 404 with an empty body.
    void respond(const std::string& path, Canned answer);
    // Lets held answers go.
    void release();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (https for an HTTPS server).
    std::string url(const std::string& path) const;
    std::vector<RecordedRequest> requests() const;

private:
    void start(bool https);
    void handle(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool https_ = false;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::map<std::string, Canned> answers_;
    std::vector<RecordedRequest> requests_;
};

} // namespace pdv::test
