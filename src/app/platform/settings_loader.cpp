/*
 * Gathers the program's settings from the command line, the process environment and one section of
 * an INI file, hands them with the platform defaults to the core resolver, and collects every
 * complaint along the way into one warning list. loadSettings() feeds resolveSettingsFrom() the
 * live sources. resolveSettingsFrom() takes them all as parameters, so it can run on any
 * arguments, environment and INI path.
 */
#include "app/platform/settings_loader.h"

#include "core/log.h"
#include "core/settings/command_line.h"
#include "core/settings/ini_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace pdv::app {

namespace {

// Only keys under this section of the INI file are read; the rest of the file is ignored.
constexpr const char* iniSection = "kavrin";

// Copies every variable, name to value, converted to std::string as UTF-8.
core::SettingMap environmentMap(const QProcessEnvironment& environment) {
    core::SettingMap map;
    for (const QString& name : environment.keys()) {
        map[name.toStdString()] = environment.value(name).toStdString();
    }
    return map;
}

// An empty path or a missing file gives an empty map with no warning. A file that exists but
// cannot be opened adds one warning and also gives an empty map, so the other sources still count.
core::SettingMap iniMap(const QString& path, std::vector<std::string>& warnings) {
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        warnings.push_back("cannot read " + path.toStdString() + ": " +
                           file.errorString().toStdString() + "; its settings are not used");
        return {};
    }
    const QByteArray text = file.readAll();
    return core::readIniSection(std::string_view(text.constData(), std::size_t(text.size())),
                                iniSection);
}

} // namespace

// An empty configuration location yields an empty path, which iniMap() treats as no file at all.
QString settingsIniPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + "/kavrin-pdv.ini";
}

// The spooler kind is fixed at build time: "windows" on Windows builds, "cups" everywhere else.
core::PlatformDefaults platformDefaults() {
#ifdef Q_OS_WIN
    const std::string spooler = "windows";
#else
    const std::string spooler = "cups";
#endif
    return {spooler,
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()};
}

LoadedSettings resolveSettingsFrom(const QStringList& arguments,
                                   const QProcessEnvironment& environment, const QString& iniPath,
                                   const core::PlatformDefaults& defaults) {
    LoadedSettings out;
    std::vector<std::string> argumentTexts;
    for (const QString& argument : arguments) {
        argumentTexts.push_back(argument.toStdString());
    }
    // Flags the parser does not know, or that lack a value, become warnings here, before any
    // setting is resolved.
    const core::CommandLine commandLine = core::parseCommandLine(argumentTexts);
    for (const std::string& flag : commandLine.unknownFlags) {
        out.warnings.push_back("unknown flag " + flag + " ignored");
    }
    for (const std::string& flag : commandLine.missingValues) {
        out.warnings.push_back("flag " + flag + " has no value; ignored");
    }
    // A braced initialiser evaluates left to right, so any INI warning lands after the
    // command-line ones and before the resolver's problems.
    core::SettingSources sources{commandLine.flags, environmentMap(environment),
                                 iniMap(iniPath, out.warnings)};
    core::SettingsResolution resolution =
        core::resolveSettings(sources, core::defaultSettings(defaults));
    out.settings = std::move(resolution.settings);
    out.warnings.insert(out.warnings.end(), resolution.problems.begin(), resolution.problems.end());
    return out;
}

LoadedSettings loadSettings() {
    QStringList arguments = QCoreApplication::arguments();
    // Guards an empty list; otherwise the first entry is the program itself, not one of its
    // arguments.
    if (!arguments.isEmpty()) {
        arguments.removeFirst(); // the program
    }
    LoadedSettings loaded = resolveSettingsFrom(arguments, QProcessEnvironment::systemEnvironment(),
                                                settingsIniPath(), platformDefaults());
    for (const std::string& warning : loaded.warnings) {
        core::logLine("settings", warning);
    }
    return loaded;
}

} // namespace pdv::app
