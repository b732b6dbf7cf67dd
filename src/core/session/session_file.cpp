#include "core/log.h"
#include "core/session/session_storage.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace pdv::core {

SessionFile::SessionFile(std::string path) : path_(std::move(path)) {}

std::optional<std::string> SessionFile::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // Exists but cannot be read: empty content, which is not a store, so it is set aside.
        return std::string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SessionFile::save(const std::string& text) {
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            logLine("kavrin.session", "cannot write " + temporary.string());
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            logLine("kavrin.session", "cannot write " + temporary.string());
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        logLine("kavrin.session", "cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::string> SessionFile::setAside() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        return std::nullopt;
    }
    return aside;
}

} // namespace pdv::core
