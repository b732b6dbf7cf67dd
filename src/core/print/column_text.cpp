#include "core/print/column_text.h"

namespace pdv::core::print {

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
    if (text.size() <= width || width == 0) {
        return {std::string(text)};
    }
    std::vector<std::string> lines;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        std::string_view word = text.substr(pos, end - pos);
        pos = end;
        if (word.empty()) {
            break;
        }
        const std::size_t needed = current.empty() ? word.size() : current.size() + 1 + word.size();
        if (needed <= width) {
            if (!current.empty()) {
                current.push_back(' ');
            }
            current.append(word);
            continue;
        }
        if (!current.empty()) {
            lines.push_back(std::move(current));
            current.clear();
        }
        while (word.size() > width) {
            lines.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        current.assign(word);
    }
    if (!current.empty() || lines.empty()) {
        lines.push_back(std::move(current));
    }
    return lines;
}

std::string alignInField(std::string_view text, std::size_t width, Align align) {
    if (text.size() >= width) {
        return std::string(text);
    }
    const std::size_t room = width - text.size();
    std::size_t left = 0;
    if (align == Align::Right) {
        left = room;
    } else if (align == Align::Center) {
        left = room / 2;
    }
    std::string out(left, ' ');
    out.append(text);
    out.append(room - left, ' ');
    return out;
}

} // namespace pdv::core::print
