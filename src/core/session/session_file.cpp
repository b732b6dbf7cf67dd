/*
 * Keeps the session text in one file. load reads it with a size cap; save creates its folder, then
 * writes through replaceFileDurably; setAside renames it to a stamped name so a fresh store can
 * start.
 */
#include "core/files/utf8_path.h"
#include "core/files/whole_file.h"
#include "core/log.h"
#include "core/session/session_storage.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace pdv::core {

SessionFile::SessionFile(std::string path) : path_(std::move(path)) {}

// No path through load returns nullopt, so the store never takes this file for "nothing stored
// yet".
std::optional<std::string> SessionFile::load() {
    auto text = readWholeFile(utf8Path(path_), maximumSessionFileSize);
    if (!text) {
        // Not a regular file of a sane size, or unreadable: empty content, which is not a store,
        // so it is set aside.
        logLine("kavrin.session", "cannot read the session file: " + text.error());
        return std::string();
    }
    return std::move(*text);
}

bool SessionFile::save(const std::string& text) {
    std::error_code ec;
    const fs::path target = utf8Path(path_);
    if (target.has_parent_path()) {
        // The error code keeps create_directories from throwing; its failure is not checked on its
        // own.
        fs::create_directories(target.parent_path(), ec);
    }
    if (auto saved = replaceFileDurably(target, text); !saved) {
        logLine("kavrin.session", "cannot save the session: " + saved.error());
        return false;
    }
    return true;
}

std::optional<std::string> SessionFile::setAside() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The stamp is whole seconds since the epoch: "s.json" becomes "s.json.corrupt-<seconds>".
    const std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(utf8Path(path_), utf8Path(aside), ec);
    if (ec) {
        return std::nullopt;
    }
    return aside;
}

} // namespace pdv::core
