/*
 * Turns an HTML fragment into inert markup in a single left-to-right scan by inertHistoryHtml.
 * Text is copied as it is, comments and declarations are skipped, and tags on the allowlists are
 * written again with the lowered name alone, so no attribute is ever kept. Tags in the dropped set
 * are skipped together with everything up to their closing tag, and any other tag vanishes while
 * its text stays. tagEnd finds a tag's ">" outside quoted values, and closingTag finds a
 * case-insensitive "</name" not followed by another name character.
 */
#include "core/agenda/history_html.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pdv::core {

namespace {

// kKept and kKeptAlso together form the allowlist checked by kept; names are lowered before
// lookup, so entries here must be lowercase.
constexpr std::array<std::string_view, 22> kKept = {
    "p",  "br", "b",  "strong", "i",  "em", "u",  "s",     "small", "span", "div",
    "ul", "ol", "li", "h1",     "h2", "h3", "h4", "table", "tr",    "td",   "th"};
constexpr std::array<std::string_view, 4> kKeptAlso = {"h5", "h6", "hr", "tbody"};
constexpr std::array<std::string_view, 8> kDroppedWithContent = {
    "script", "style", "head", "title", "iframe", "object", "template", "textarea"};

// Letters, digits, '-' and ':' continue a name, so "x-card" or "o:p" each read as one name.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':';
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool kept(std::string_view name) {
    return std::ranges::find(kKept, name) != kKept.end() ||
           std::ranges::find(kKeptAlso, name) != kKeptAlso.end();
}

bool droppedWithContent(std::string_view name) {
    return std::ranges::find(kDroppedWithContent, name) != kDroppedWithContent.end();
}

// The end of the tag that opens at `open` (the position after its ">"), skipping quoted attribute
// values; npos when it never closes.
std::size_t tagEnd(std::string_view html, std::size_t open) {
    // Holds the open quote character; while set, a '>' does not end the tag, so `<span
    // title="a>b">` ends after the last '>'.
    char quote = 0;
    for (std::size_t i = open + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Where the closing tag of `name` begins at or after `from` (case aside); npos when there is none.
std::size_t closingTag(std::string_view html, std::size_t from, std::string_view name) {
    // tolower maps byte to byte, so positions in the lowered copy match the original and `at` can
    // be offset by `from`.
    const std::string haystack = lower(html.substr(from));
    const std::string needle = "</" + std::string(name);
    std::size_t at = haystack.find(needle);
    while (at != std::string::npos) {
        const std::size_t after = at + needle.size();
        // The end of the text also counts as a match; a following name character rejects
        // "</scripts" when looking for "</script".
        if (after >= haystack.size() || !isNameChar(haystack[after]))
            return from + at;
        at = haystack.find(needle, after);
    }
    return std::string_view::npos;
}

} // namespace

std::string inertHistoryHtml(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c != '<') {
            out.push_back(c);
            ++i;
            continue;
        }
        // A comment that never closes drops the rest of the input.
        if (html.substr(i, 4) == "<!--") {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        std::size_t nameStart = i + 1;
        const bool closing = nameStart < html.size() && html[nameStart] == '/';
        if (closing)
            ++nameStart;
        std::size_t nameEnd = nameStart;
        // A name must begin with a letter; "<1" or "< b" leave the name empty.
        if (nameStart < html.size() && std::isalpha(static_cast<unsigned char>(html[nameStart])))
            while (nameEnd < html.size() && isNameChar(html[nameEnd]))
                ++nameEnd;
        // "<!DOCTYPE ...>" and "<?xml ...?>" are declarations, skipped whole once their tag ends.
        const bool declaration = !closing && nameStart < html.size() &&
                                 (html[nameStart] == '!' || html[nameStart] == '?');
        // Example: "a < b" becomes "a &lt; b".
        if (nameEnd == nameStart && !declaration) {
            out += "&lt;"; // a "<" that opens no tag
            ++i;
            continue;
        }
        const std::size_t end = tagEnd(html, i);
        // Leaving the loop also drops any text after the unclosed "<".
        if (end == std::string_view::npos)
            break; // an unfinished tag at the end: nothing of it is kept
        const std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        i = end;
        if (declaration)
            continue;
        // Only an opening tag skips content; a stray "</script>" falls through and is removed as
        // an unkept tag.
        if (!closing && droppedWithContent(name)) {
            const std::size_t close = closingTag(html, i, name);
            if (close == std::string_view::npos) {
                i = html.size();
            } else {
                const std::size_t closeEnd = tagEnd(html, close);
                i = closeEnd == std::string_view::npos ? html.size() : closeEnd;
            }
            continue;
        }
        if (!kept(name))
            continue;
        // br and hr are void: "</br>" writes nothing and "<br/>" becomes "<br>".
        if (name == "br" || name == "hr") {
            if (!closing)
                out += "<" + name + ">";
            continue;
        }
        // Example: `<P class="x">` is written as `<p>`.
        out += closing ? "</" + name + ">" : "<" + name + ">";
    }
    return out;
}

} // namespace pdv::core
