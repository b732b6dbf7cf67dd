#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// The installation settings. Each comes, in order of precedence, from a command-line flag, an
// environment variable, the INI file's [kavrin] section, and a default (see docs/settings.md).
struct Settings {
    std::string backendUrl;
    std::string updateFeedUrl;
    std::string postalCodeUrl;
    std::string productPictureUrl;
    // The five SAT environment values of the CF-e document.
    std::string softwareHouseCnpj;
    std::string softwareHouseCnpjTest;
    std::string testEmitterCnpj;
    std::string testEmitterIe;
    std::string testSignAc;
    // Empty: the standard folder, data/assets/dlls under the working directory.
    std::string satLibraryDir;
    // "windows", "cups" or "directory".
    std::string spooler;
    std::string spoolerDir;
    std::string sessionFile;
    // Seconds a request may stay silent before it fails as a network failure; a whole number
    // from 1 to 3600.
    std::string requestTimeout;

    bool operator==(const Settings&) const = default;
};

// One setting's names: the flag without its leading dashes (also its INI key) and its environment
// variable.
struct SettingName {
    std::string_view name;
    std::string_view environmentVariable;
    std::string Settings::*member;
};

// Every setting, in the order of the Settings members.
const std::vector<SettingName>& settingNames();

// The spooler kinds the program knows.
inline constexpr std::string_view spoolerKinds[] = {"windows", "cups", "directory"};

// What depends on the machine: the default spooler kind, and the user's application-data folder
// (session file and receipts folder live there).
struct PlatformDefaults {
    std::string spooler;
    std::string appDataDir;
};

// The built-in defaults, completed with the platform's.
Settings defaultSettings(const PlatformDefaults& platform);

using SettingMap = std::map<std::string, std::string, std::less<>>;

// Where values were given. flags and ini are keyed by setting name ("backend-url"); environment by
// variable name ("KAVRIN_BACKEND_URL") and may hold the whole process environment.
struct SettingSources {
    SettingMap flags;
    SettingMap environment;
    SettingMap ini;
};

struct SettingsResolution {
    Settings settings;
    // Values that could not be used, each as one line for the log (the default took their place).
    std::vector<std::string> problems;
};

// Takes each setting from the first source that gives it: flag, environment, INI, default. A value
// given empty counts as given. A spooler kind that is not known, or a request timeout that is not a
// whole number of seconds from 1 to 3600, is reported and the default kept.
SettingsResolution resolveSettings(const SettingSources& sources, const Settings& defaults);

// The request timeout in seconds (the setting is checked by resolveSettings; an unchecked value
// that is not a whole number from 1 to 3600 gives the default of 30).
int requestTimeoutSeconds(const Settings& settings);

} // namespace pdv::core
