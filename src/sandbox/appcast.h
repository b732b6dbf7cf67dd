#pragma once

#include <string>

namespace pdv::sandbox {

// The update feed: an RSS appcast with one item offering `version`, its release notes and its
// installer, all addressed under `baseUrl`.
std::string appcastXml(const std::string& baseUrl, const std::string& version);
std::string releaseNotesHtml(const std::string& version);

// This build's version.
std::string sandboxVersion();

} // namespace pdv::sandbox
