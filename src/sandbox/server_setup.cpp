#include "sandbox/server_setup.h"

namespace pdv::sandbox {

void configureServer(httplib::Server& server) {
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_write_timeout(5, 0);
    server.set_payload_max_length(kMaximumBodyBytes);
    // An answer goes out in two writes, its head and then its body. With Nagle's algorithm on,
    // the body waited for the client to acknowledge the head, which a client acknowledges late
    // (up to 40 ms on Linux): every answer but the first on a kept-alive connection took that
    // much longer. Set before the socket is bound; accepted connections inherit it.
    server.set_tcp_nodelay(true);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
}

} // namespace pdv::sandbox
