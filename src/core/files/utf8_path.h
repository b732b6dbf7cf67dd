#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pdv::core {

// A path from UTF-8 text (settings, Qt's folders, the command line). A std::filesystem::path made
// from a std::string reads it in the system's narrow code page on Windows, which turns a user
// folder such as C:\Users\José into another name; this reads the text as UTF-8 everywhere.
inline std::filesystem::path utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The UTF-8 text of a path, the inverse of utf8Path.
inline std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace pdv::core
