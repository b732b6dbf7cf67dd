#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// A dotted version ("1.10.2") as numbers; pieces a version lacks count as 0, so "1.2" equals
// "1.2.0". nullopt when a piece does not start with a digit or the text is empty.
std::optional<std::vector<unsigned long>> parseDottedVersion(std::string_view text);

// Negative, zero or positive as `a` is older than, equal to or newer than `b`. A text that is not a
// version counts as older than any version.
int compareVersions(std::string_view a, std::string_view b);

// The versions the update feed offers, one per item in feed order. The feed is an RSS document
// whose items carry their version as a `<prefix:version>` element, a `prefix:version` attribute of
// the enclosure, or a `<prefix:shortVersionString>` element (first found wins). nullopt when the
// text is not such a document.
std::optional<std::vector<std::string>> readAppcastVersions(std::string_view feedXml);

// The newest version the feed offers when it is newer than `runningVersion`; nullopt when the feed
// offers nothing newer or cannot be read.
std::optional<std::string> newerVersionOffered(std::string_view feedXml,
                                               std::string_view runningVersion);

} // namespace pdv::core
