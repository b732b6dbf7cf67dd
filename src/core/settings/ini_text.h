#pragma once

#include "core/settings/settings.h"

#include <string_view>

namespace pdv::core {

// Reads the keys of one section of an INI text (UTF-8): "[section]" headers, "key = value" lines
// (both sides trimmed of blanks), lines starting with ";" or "#" as comments. A value wrapped in
// double quotes loses them; nothing else is interpreted, so Windows paths and commas stay as
// written. A key given twice keeps its last value; lines without "=" are skipped. Section names
// compare without regard to case.
SettingMap readIniSection(std::string_view text, std::string_view section);

} // namespace pdv::core
