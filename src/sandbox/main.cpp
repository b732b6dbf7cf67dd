// pdv-sandbox: the stand-in backend on 127.0.0.1. Its first line on stdout is the base URL.
#include "sandbox/options.h"
#include "sandbox/router.h"
#include "sandbox/routes/routes.h"
#include "sandbox/sandbox_state.h"
#include "sandbox/server_setup.h"

#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

httplib::Server* runningServer = nullptr;

void stopOnSignal(int) {
    if (runningServer)
        runningServer->stop();
}

} // namespace

int main(int argc, char** argv) {
    using namespace pdv::sandbox;
    // argv[0] is skipped, so only the flags are parsed.
    auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // An empty error means help was asked for: only the usage is printed and the exit code is 0.
    // Any other error is printed before the usage and the exit code is 2.
    if (!options) {
        if (!options.error().empty())
            std::cerr << "pdv-sandbox: " << options.error() << "\n";
        std::cerr << usageText();
        return options.error().empty() ? 0 : 2;
    }
    try {
        SandboxState state(*options, options->dbFile);
        // The store is prepared before the server and the routes exist, so no request can reach it
        // unprepared.
        prepareStore(state);

        httplib::Server server;
        configureServer(server);
        Router router(server, state);
        addAllRoutes(router);

        // With port 0, bind_to_any_port picks a free port and returns it. bind_to_port only
        // reports success, so the requested port is reused on success and -1 marks a failure.
        int port = options->port == 0
                       ? server.bind_to_any_port("127.0.0.1")
                       : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
        if (port <= 0) {
            std::cerr << "pdv-sandbox: cannot listen on 127.0.0.1:" << options->port << "\n";
            return 1;
        }
        // baseUrl can only be set after binding, because with port 0 the port is not known until
        // now.
        state.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        std::printf("%s\n", state.baseUrl.c_str());
        // Flushed so that a process reading stdout through a pipe gets the address before listen
        // blocks.
        std::fflush(stdout);

        // Set before the handlers are installed, so a signal always finds the server. It is
        // cleared once listen returns, before server goes out of scope.
        runningServer = &server;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        // Blocks until stop is called, here from the SIGINT or SIGTERM handler.
        bool ok = server.listen_after_bind();
        runningServer = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "pdv-sandbox: " << error.what() << "\n";
        return 1;
    }
}
