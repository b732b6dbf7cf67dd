#pragma once

#include <cstddef>
#include <httplib.h>

namespace pdv::sandbox {

// What a request may take of the server: a client that sends nothing for a second is dropped,
// a body is at most 8 MiB (a CF-e of 1500 KB in JSON fits), and 64 workers serve the
// connections, so a few slow clients never hold them all. Answers are sent without delay
// (TCP_NODELAY). Called before the server binds its socket.
inline constexpr int kReadTimeoutSeconds = 1;
inline constexpr std::size_t kMaximumBodyBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kWorkerCount = 64;

void configureServer(httplib::Server& server);

} // namespace pdv::sandbox
