/*
 * Reads the key-value pairs of one named section from INI text line by line, keeping no state
 * beyond whether the current line lies in that section.
 */
#include "core/settings/ini_text.h"

#include <algorithm>
#include <cctype>

namespace pdv::core {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Case is folded per byte with tolower, so "[SAT]" matches section "sat"; texts of different
// lengths never match.
bool sameWithoutCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

SettingMap readIniSection(std::string_view text, std::string_view section) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3); // a byte order mark left by Windows editors
    }
    SettingMap out;
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Comment marks count only at the start of a trimmed line, so a ";" after a value stays in
        // the value; trimming also drops the "\r" of Windows line ends.
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without "]" turns the section off, and several headers of the same name
            // merge their keys.
            inSection = close != std::string_view::npos &&
                        sameWithoutCase(trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        std::string_view value = trimmed(line.substr(equals + 1));
        // One pair of surrounding quotes is removed, so "a b" in quotes gives a b, while a lone
        // quote character is kept as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (!key.empty()) {
            // Keys keep their case, and a repeated key keeps its last value.
            out[std::string(key)] = std::string(value);
        }
    }
    return out;
}

} // namespace pdv::core
