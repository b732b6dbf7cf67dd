#pragma once

#include "sandbox/database.h"
#include "sandbox/faults.h"
#include "sandbox/options.h"

#include <mutex>
#include <string>

namespace pdv::sandbox {

// Everything the request handlers share. Handlers touch the store only under `lock`.
struct SandboxState {
    SandboxState(Options opts, const std::string& dbLocation)
        : options(std::move(opts)), db(dbLocation) {}

    Options options;
    Database db;
    std::mutex lock;
    FaultRegistry faults;
    std::string baseUrl; // "http://127.0.0.1:PORT", known once the port is bound

    // Absolute address of a path served here ("/images/x.png"); empty and absent stay so.
    std::string url(const std::string& path) const {
        return path.empty() || path.starts_with("http") ? path : baseUrl + path;
    }
};

// Creates the tables and, when asked, loads the demonstration data.
void prepareStore(SandboxState& state);
// Back to the starting state: tables dropped and prepared again, faults cleared.
void resetStore(SandboxState& state);

} // namespace pdv::sandbox
