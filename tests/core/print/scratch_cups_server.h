#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace pdv::core::print::testing {

// A CUPS scheduler of the test's own: its configuration, spool, logs and state in a temporary
// folder, listening on a local socket in that folder, with the raw queue "PRINTER_KAVRIN". The
// queue's device is a small backend that writes each job's bytes to <jobs>/job-<id>.prn. (A file:
// device would not do: a raw queue runs no filter and no backend for it, so nothing would be
// written.) The system's own scheduler is never touched.
class ScratchCupsServer {
public:
    // Whether cupsd and lpadmin are installed.
    static bool available();

    ScratchCupsServer();
    ~ScratchCupsServer();
    ScratchCupsServer(const ScratchCupsServer&) = delete;
    ScratchCupsServer& operator=(const ScratchCupsServer&) = delete;

    // Starts the scheduler and creates the queue; an error text when it cannot.
    std::string start();

    // The server's address for CUPS_SERVER and lpadmin -h: the path of its local socket.
    std::string address() const { return socket_.string(); }
    const std::filesystem::path& jobsFolder() const { return jobs_; }
    std::filesystem::path errorLog() const { return root_ / "log" / "error_log"; }

private:
    std::filesystem::path root_;
    std::filesystem::path jobs_;
    std::filesystem::path socket_;
    pid_t scheduler_ = -1;
};

} // namespace pdv::core::print::testing
