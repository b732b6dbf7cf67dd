/*
 * Reads an RSS update feed and decides whether it offers a version newer than the running one.
 * readAppcastVersions parses the XML with pugixml, walks rss/channel/item, and takes from each
 * item the first non-blank version that itemVersion finds. Element and attribute names are matched
 * on their part after the last colon, so any namespace prefix works. parseDottedVersion turns a
 * version text into numbers with trailing zeros dropped, and compareVersions orders two texts by
 * those numbers. newerVersionOffered picks the highest parseable offer and returns it only when it
 * beats the running version.
 */
#include "core/shell/appcast.h"

#include <algorithm>
#include <pugixml.hpp>

namespace pdv::core {

namespace {

std::string_view localName(std::string_view qualified) {
    // rfind takes the part after the last colon: "sparkle:version" gives "version", and a name
    // without a colon is kept whole.
    const auto colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string trimmedFeedText(std::string_view text) {
    // Empty or all-blank text comes back empty, which the callers treat as absent.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string> childText(const pugi::xml_node& item, std::string_view name) {
    for (const auto& child : item.children()) {
        if (localName(child.name()) == name) {
            auto text = trimmedFeedText(child.text().get());
            // A blank match is skipped, so a later element of the same name can still supply the
            // value.
            if (!text.empty())
                return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string> enclosureVersion(const pugi::xml_node& item) {
    for (const auto& child : item.children()) {
        if (localName(child.name()) != "enclosure")
            continue;
        for (const auto& attribute : child.attributes()) {
            if (localName(attribute.name()) == "version") {
                auto text = trimmedFeedText(attribute.value());
                if (!text.empty())
                    return text;
            }
        }
    }
    return std::nullopt;
}

// A version element comes first, then the enclosure's version attribute, then shortVersionString;
// the first non-blank one wins.
std::optional<std::string> itemVersion(const pugi::xml_node& item) {
    if (auto v = childText(item, "version"))
        return v;
    if (auto v = enclosureVersion(item))
        return v;
    return childText(item, "shortVersionString");
}

} // namespace

std::optional<std::vector<unsigned long>> parseDottedVersion(std::string_view text) {
    std::vector<unsigned long> pieces;
    if (text.empty())
        return std::nullopt;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        // When no dot remains, npos as the length takes the rest of the text.
        const auto piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // An empty piece ("1..2", "1.", ".1") or one starting with a non-digit ("1.x") rejects the
        // whole text.
        if (piece.empty() || piece[0] < '0' || piece[0] > '9')
            return std::nullopt;
        unsigned long value = 0;
        // Digits are read up to the first non-digit, so "1.10.2-beta" gives [1, 10, 2].
        for (char c : piece) {
            if (c < '0' || c > '9')
                break; // "3-beta", "3+45": the leading digits count
            // Stops before value * 10 + 9 can exceed 1,000,000,009, which fits even a 32-bit
            // unsigned long; a longer run of digits makes the whole text invalid.
            if (value > 100'000'000UL)
                return std::nullopt;
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        pieces.push_back(value);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // Drops trailing zeros but keeps one piece: "1.2.0" becomes [1, 2] and "0.0" becomes [0], so
    // equal versions compare equal element by element.
    while (pieces.size() > 1 && pieces.back() == 0)
        pieces.pop_back();
    return pieces;
}

int compareVersions(std::string_view a, std::string_view b) {
    const auto va = parseDottedVersion(a);
    const auto vb = parseDottedVersion(b);
    if (!va || !vb)
        return (va ? 1 : 0) - (vb ? 1 : 0);
    const auto order =
        std::lexicographical_compare_three_way(va->begin(), va->end(), vb->begin(), vb->end());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::optional<std::vector<std::string>> readAppcastVersions(std::string_view feedXml) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(feedXml.data(), feedXml.size(), pugi::parse_default);
    if (!parsed)
        return std::nullopt;
    // The root must be named exactly rss and have a channel child, or the result is nullopt. A
    // channel whose items carry no version gives an empty list, not nullopt.
    const auto channel = document.child("rss").child("channel");
    if (!channel)
        return std::nullopt;
    std::vector<std::string> versions;
    for (const auto& item : channel.children("item")) {
        if (auto version = itemVersion(item))
            versions.push_back(std::move(*version));
    }
    return versions;
}

std::optional<std::string> newerVersionOffered(std::string_view feedXml,
                                               std::string_view runningVersion) {
    const auto versions = readAppcastVersions(feedXml);
    if (!versions)
        return std::nullopt;
    std::optional<std::string> newest;
    for (const auto& version : *versions) {
        // Unparseable offers are skipped; on a tie, the earlier one in feed order is kept.
        if (!parseDottedVersion(version))
            continue;
        if (!newest || compareVersions(version, *newest) > 0)
            newest = version;
    }
    // A running version that does not parse counts as older, so any parseable offer is then
    // returned.
    if (newest && compareVersions(*newest, runningVersion) > 0)
        return newest;
    return std::nullopt;
}

} // namespace pdv::core
