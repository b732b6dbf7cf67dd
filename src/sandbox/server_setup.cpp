#include "sandbox/server_setup.h"

namespace pdv::sandbox {

void configureServer(httplib::Server& server) {
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_write_timeout(5, 0);
    server.set_payload_max_length(kMaximumBodyBytes);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
}

} // namespace pdv::sandbox
