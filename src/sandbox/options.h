#pragma once

#include <expected>
#include <string>
#include <vector>

namespace pdv::sandbox {

struct Options {
    int port = 8765;  // 0 picks a free port
    std::string seed; // "demo" or empty
    std::string dbFile = ":memory:";
    std::string feedVersion; // the version the update feed offers; empty = this build's
    std::string demoPassword = "kavrin123"; // password of the demo sign-ins
};

std::expected<Options, std::string> parseOptions(const std::vector<std::string>& args);
std::string usageText();

} // namespace pdv::sandbox
