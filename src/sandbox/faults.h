#pragma once

#include "core/json.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pdv::sandbox {

// A deliberate misbehaviour of one path, set by tests through the control paths.
struct Fault {
    std::string method;              // "GET", "POST", ...; empty matches every method
    std::string path;                // the request path without its query
    std::string query;               // text the query must hold ("search=bar"); empty: any
    std::optional<int> status;       // answer with this status instead of the real one
    std::optional<std::string> body; // answer body (sent as given); "" when absent
    int delayMs = 0;                 // wait before answering (or before the real answer)
    // Wait, before answering, until the held answers are released through the control paths (at
    // most kHoldLimit): an answer made late exactly when a test says, whatever the machine's speed.
    bool hold = false;
    bool drop = false; // close the connection without an answer
    // Handle the request for real (its changes are kept), then close the connection before any
    // byte of the answer: a request stored whose answer was lost.
    bool dropAfterHandling = false;
    int times = 1; // how many requests it applies to; 0 = until cleared

    // A fault with neither status nor a drop only delays the real answer.
    bool replacesAnswer() const { return drop || status.has_value(); }
};

// The longest a held answer waits for its release.
inline constexpr std::chrono::seconds kHoldLimit{30};

std::expected<Fault, std::string> faultFromJson(const core::Json& json);
core::Json faultToJson(const Fault& fault);

class FaultRegistry {
public:
    void add(Fault fault);
    void clear();
    std::vector<Fault> list() const;
    // The first fault matching the request (`target`: its path and query), counted as used once.
    // `releases` is set to the number of releases so far, for waitForRelease.
    std::optional<Fault> take(const std::string& method, const std::string& target,
                              std::uint64_t& releases);
    // Blocks until a release after the `releases`-th one, or kHoldLimit.
    void waitForRelease(std::uint64_t releases);
    // Lets every held answer go.
    void releaseHeld();

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t releases_ = 0;
    std::vector<Fault> faults_;
};

} // namespace pdv::sandbox
