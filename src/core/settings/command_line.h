#pragma once

#include "core/settings/settings.h"

#include <string>
#include <vector>

namespace pdv::core {

struct CommandLine {
    // Setting name (without dashes) -> value; a flag given twice keeps its last value.
    SettingMap flags;
    // Arguments that are not settings flags, as given: "--unknown", "--unknown=1".
    std::vector<std::string> unknownFlags;
    // Settings flags that came without a value ("--spooler" at the end, or followed by another
    // flag).
    std::vector<std::string> missingValues;
    // Everything else (arguments without "--", and all after a lone "--").
    std::vector<std::string> positional;
};

// Reads the settings flags from the arguments that follow the program name: "--name value" and
// "--name=value" ("--name=" gives an empty value). Only the names of settingNames() are flags.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace pdv::core
