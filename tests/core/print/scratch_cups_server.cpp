/*
 * Runs a private CUPS scheduler for tests. The constructor makes an mkdtemp root holding the
 * folders that the configuration names. start writes cupsd.conf and cups-files.conf, links the
 * installed helper folders, installs a shell backend, spawns cupsd in the foreground, polls its
 * local socket until it accepts, and then runs lpadmin to add the raw queue. socket_ is set only
 * by start, so address depends on it. The destructor stops a running scheduler and removes the
 * whole root.
 */
#include "scratch_cups_server.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn so that cupsd and lpadmin inherit the test process's environment.
extern char** environ;

namespace pdv::core::print::testing {
namespace {

namespace fs = std::filesystem;

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLpadmin = "/usr/sbin/lpadmin";

// Whether a scheduler answers on the local socket at `path`.
bool accepts(const std::string& path) {
    // If socket fails it returns -1, connect on -1 then fails, and the answer is simply false.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy never writes the last byte of sun_path, so the zero from value-initialisation stays as
    // its terminator.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Returns the child's pid, or -1 when posix_spawn fails. argv points into the strings in command,
// which outlive the spawn because it completes inside this call.
pid_t spawn(const std::vector<std::string>& command, const fs::path& output) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout is appended to output, which is created with mode 0600 if it is missing.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // This runs after the open, so stderr goes to the same log file as stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path) << content;
}

} // namespace

// Tests can use this to skip when either program is missing or not executable.
bool ScratchCupsServer::available() {
    return ::access(kCupsd, X_OK) == 0 && ::access(kLpadmin, X_OK) == 0;
}

ScratchCupsServer::ScratchCupsServer() {
    std::string pattern = (fs::temp_directory_path() / "kavrin-cups-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string.
    root_ = ::mkdtemp(pattern.data());
    jobs_ = root_ / "jobs";
    // These match the paths written into cups-files.conf by start. bin/backend holds the test's
    // own backend.
    for (const char* folder :
         {"conf", "spool", "cache", "state", "tmp", "log", "jobs", "bin/backend"}) {
        fs::create_directories(root_ / folder);
    }
}

ScratchCupsServer::~ScratchCupsServer() {
    // Only a scheduler that start spawned is signalled. waitpid reaps it before its root is
    // removed.
    if (scheduler_ > 0) {
        ::kill(scheduler_, SIGTERM);
        int status = 0;
        ::waitpid(scheduler_, &status, 0);
    }
    // An error_code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string ScratchCupsServer::start() {
    // A local socket in the scheduler's own folder rather than a TCP port: no number to find free
    // and then lose to another process before the scheduler binds it.
    socket_ = root_ / "cupsd.sock";
    const std::string root = root_.string();
    // The scheduler listens only on the socket path, and the configuration sets no authentication.
    writeFile(root_ / "conf" / "cupsd.conf",
              "Listen " + socket_.string() +
                  "\n"
                  "LogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    // Every location points inside the root except DataDir, which stays on the installed data.
    writeFile(root_ / "conf" / "cups-files.conf",
              "ServerRoot " + root + "/conf\nRequestRoot " + root + "/spool\nCacheDir " + root +
                  "/cache\nStateDir " + root + "/state\nTempDir " + root + "/tmp\nAccessLog " +
                  root + "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " + root +
                  "/log/page_log\nPrintcap " + root + "/printcap\nServerBin " + root +
                  "/bin\nDataDir /usr/share/cups\nFileDevice Yes\nSystemGroup root\n");
    // The scheduler's helpers come from the installation; only the backend is the test's.
    for (const char* helper : {"daemon", "filter", "notifier", "cgi-bin", "monitor", "driver"}) {
        // Errors are ignored, so a link that already exists or a missing helper folder does not
        // stop start.
        std::error_code ignored;
        fs::create_directory_symlink(fs::path("/usr/lib/cups") / helper, root_ / "bin" / helper,
                                     ignored);
    }
    const fs::path backend = root_ / "bin" / "backend" / "kavrinjobs";
    // Run with no arguments, the backend prints its device line for discovery. Otherwise it writes
    // the job file ($6), or stdin, to job-<id>.part and renames it to .prn, so a .prn file appears
    // only once it is complete.
    writeFile(backend,
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'direct kavrinjobs \"Unknown\" \"Test jobs\"'; exit 0; }\n"
              "folder=\"${DEVICE_URI#kavrinjobs:}\"\n"
              "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$folder/job-$1.part\"\n"
              "mv \"$folder/job-$1.part\" \"$folder/job-$1.prn\"\n");
    ::chmod(backend.c_str(), 0700); // run as root, as it writes into the test's private folder

    // -f keeps cupsd in the foreground, so the spawned pid is the scheduler itself and the
    // destructor can stop it.
    scheduler_ =
        spawn({kCupsd, "-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"},
              root_ / "log" / "cupsd.out");
    if (scheduler_ <= 0) {
        return "cupsd could not be started";
    }
    // Polls every 50 ms. It gives up after about 200 attempts, roughly 10 seconds, or as soon as
    // waitpid shows the scheduler has exited.
    for (int attempt = 0; !accepts(socket_.string()); ++attempt) {
        int status = 0;
        if (attempt > 200 || ::waitpid(scheduler_, &status, WNOHANG) == scheduler_) {
            scheduler_ = -1;
            return "cupsd did not come up on " + address() + "; see " + errorLog().string();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // -E enables the queue so it accepts jobs, and -m raw means no filters run. The device URI
    // carries the jobs folder, which the backend recovers by stripping the "kavrinjobs:" prefix.
    const pid_t admin = spawn({kLpadmin, "-h", address(), "-p", "PRINTER_KAVRIN", "-E", "-v",
                               "kavrinjobs:" + jobs_.string(), "-m", "raw"},
                              root_ / "log" / "lpadmin.out");
    int status = 0;
    // Fails unless lpadmin was spawned, was reaped, exited normally and returned status 0.
    if (admin <= 0 || ::waitpid(admin, &status, 0) != admin || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "lpadmin could not create PRINTER_KAVRIN on " + address();
    }
    // An empty text means the scheduler and its queue are ready.
    return {};
}

} // namespace pdv::core::print::testing
