/*
 * Turns command-line arguments into Options. It starts from the defaults in Options and takes the
 * demo password from KAVRIN_SANDBOX_DEMO_PASSWORD when that variable is set and not empty. Flags
 * are read in pairs, each followed by its value, so a later flag overrides an earlier one and the
 * command line overrides the environment. The result is either the Options or an error text. An
 * empty error text stands for a help request, and usageText gives the text shown with it.
 */
#include "sandbox/options.h"

#include <charconv>
#include <cstdlib>

namespace pdv::sandbox {

std::string usageText() {
    return "usage: pdv-sandbox [--port N] [--seed demo] [--db FILE] [--feed-version X.Y.Z]\n"
           "                   [--demo-password TEXT]\n"
           "  --port N            port on 127.0.0.1 (0 = any free port; default 8765)\n"
           "  --seed demo         load the demonstration data\n"
           "  --db FILE           keep the state in this SQLite file (default: in memory)\n"
           "  --feed-version V    version offered by the update feed (default: this build's)\n"
           "  --demo-password P   password of the demo sign-ins (also "
           "KAVRIN_SANDBOX_DEMO_PASSWORD)\n";
}

std::expected<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options options;
    if (const char* password = std::getenv("KAVRIN_SANDBOX_DEMO_PASSWORD"); password && *password)
        options.demoPassword = password;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help is checked before any value is read, so --help needs none and ends the parse at
        // once, ignoring any later arguments.
        if (flag == "--help" || flag == "-h")
            return std::unexpected(std::string());
        // Every other flag takes the next argument as its value, even one that starts with --.
        if (i + 1 >= args.size())
            return std::unexpected("missing value after " + flag);
        const std::string& value = args[++i];
        if (flag == "--port") {
            int port = -1;
            // from_chars must consume the whole text, so "80x" and "+80" are rejected, as is any
            // number outside 0 to 65535.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (error != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > 65535)
                return std::unexpected("invalid port: " + value);
            options.port = port;
        } else if (flag == "--seed") {
            // An empty value is accepted and leaves seed empty.
            if (!value.empty() && value != "demo")
                return std::unexpected("unknown seed: " + value + " (only \"demo\")");
            options.seed = value;
        } else if (flag == "--db") {
            if (value.empty())
                return std::unexpected("--db needs a file name");
            options.dbFile = value;
        } else if (flag == "--feed-version") {
            // Any text is taken as given, including an empty one.
            options.feedVersion = value;
        } else if (flag == "--demo-password") {
            if (value.empty())
                return std::unexpected("--demo-password needs a text");
            options.demoPassword = value;
        } else {
            return std::unexpected("unknown option: " + flag);
        }
    }
    return options;
}

} // namespace pdv::sandbox
