#pragma once

#include "core/settings/settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace pdv::app {

struct LoadedSettings {
    core::Settings settings;
    // What could not be used (unknown flags, flags without value, an unreadable INI file, an
    // unknown spooler kind), one line each; loadSettings() has logged them already.
    std::vector<std::string> warnings;
};

// The INI file: kavrin-pdv.ini in the user's configuration folder (AppConfigLocation).
QString settingsIniPath();

// The machine's defaults: the platform's spooler kind and the user's application-data folder
// (AppDataLocation), where the session file and the receipts folder live.
core::PlatformDefaults platformDefaults();

// Resolves the settings from the given sources: `arguments` without the program name, the
// environment, and the INI file at `iniPath` (absent means empty).
LoadedSettings resolveSettingsFrom(const QStringList& arguments,
                                   const QProcessEnvironment& environment, const QString& iniPath,
                                   const core::PlatformDefaults& defaults);

// The program's settings: QCoreApplication::arguments(), the process environment,
// settingsIniPath() and platformDefaults(). Needs the application object, with its organisation
// and application names set, so the folders are the program's own. Warnings go to the log
// (category kavrin.settings).
LoadedSettings loadSettings();

} // namespace pdv::app
