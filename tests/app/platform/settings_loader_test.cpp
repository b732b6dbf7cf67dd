/*
 * Tests resolveSettingsFrom, which builds settings from command-line arguments, an environment and
 * an INI file path on top of the defaults derived from PlatformDefaults. It returns them together
 * with a list of warning strings. A flag wins over the same key in the environment and in the
 * file, and a key given nowhere keeps its default. Input it cannot use, such as an unknown flag, a
 * flag without its value, an unreadable file or an unknown spooler, changes nothing and is named
 * in a warning. loadSettings and the path helpers are checked against the real process environment
 * and Qt's standard locations.
 */
#include "app/platform/settings_loader.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pdv::app::LoadedSettings;
using pdv::app::resolveSettingsFrom;

namespace {

// Fixed platform values keep the results independent of the machine; derived defaults such as the
// session file are built under this data folder.
const pdv::core::PlatformDefaults platform{"cups", "/data/kavrin"};

// Writes the raw bytes, so the loader gets the INI text with its own encoding and backslashes
// untouched.
QString writeIni(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("kavrin-pdv.ini");
    QFile file(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// True when any warning contains the word; the tests check that a problem is named, not how it is
// worded.
bool mentions(const LoadedSettings& loaded, const std::string& word) {
    for (const auto& warning : loaded.warnings) {
        if (warning.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(SettingsLoader, GathersFlagsEnvironmentAndIniFile) {
    QTemporaryDir dir;
    // The backslashes, the comma, the spaces and the UTF-8 byte must all survive, so values are
    // taken literally.
    const QString ini = writeIni(dir, "[kavrin]\n"
                                      "backend-url = https://ini.example.br\n"
                                      "postal-code-url = https://cep.example.br\n"
                                      "sat-library-dir = C:\\Kavrin\\dlls\n"
                                      "test-sign-ac = SGR-SAT, TESTE \xC3\x87\n");
    QProcessEnvironment environment;
    environment.insert("KAVRIN_BACKEND_URL", "https://env.example.br");
    environment.insert("KAVRIN_SPOOLER", "directory");
    // An unrelated variable, which must produce no warning.
    environment.insert("PATH", "/usr/bin");

    // Flags are given both as a separate name and value and in name=value form.
    const LoadedSettings loaded =
        resolveSettingsFrom({"--spooler-dir", "/tmp/recibos", "--session-file=/tmp/s.json",
                             "--backend-url", "https://flag.example.br"},
                            environment, ini, platform);

    EXPECT_EQ(loaded.settings.backendUrl, "https://flag.example.br");
    EXPECT_EQ(loaded.settings.spooler, "directory");
    EXPECT_EQ(loaded.settings.postalCodeUrl, "https://cep.example.br");
    EXPECT_EQ(loaded.settings.satLibraryDir, "C:\\Kavrin\\dlls");
    EXPECT_EQ(loaded.settings.testSignAc, "SGR-SAT, TESTE \xC3\x87");
    EXPECT_EQ(loaded.settings.spoolerDir, "/tmp/recibos");
    EXPECT_EQ(loaded.settings.sessionFile, "/tmp/s.json");
    // Set nowhere, so it keeps the built-in default.
    EXPECT_EQ(loaded.settings.updateFeedUrl, "http://127.0.0.1:8765/kavrin/PDV/appcast.xml");
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SettingsLoader, MissingIniFileMeansDefaults) {
    QTemporaryDir dir;
    // Empty arguments and environment; a missing file is not worth a warning.
    const LoadedSettings loaded = resolveSettingsFrom({}, {}, dir.filePath("absent.ini"), platform);
    EXPECT_EQ(loaded.settings, pdv::core::defaultSettings(platform));
    EXPECT_TRUE(loaded.warnings.empty());
    // Both folders are derived from the platform's appDataDir.
    EXPECT_EQ(loaded.settings.sessionFile, "/data/kavrin/session.json");
    EXPECT_EQ(loaded.settings.spoolerDir, "/data/kavrin/receipts");
}

TEST(SettingsLoader, ReportsWhatItCannotUse) {
    QTemporaryDir dir;
    // A folder where the file should be cannot be read as a file.
    const QString unreadable = dir.filePath("kavrin-pdv.ini");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    QProcessEnvironment environment;
    environment.insert("KAVRIN_SPOOLER", "lpt1");
    const LoadedSettings loaded =
        resolveSettingsFrom({"--verbose", "--backend-url"}, environment, unreadable, platform);
    EXPECT_EQ(loaded.settings, pdv::core::defaultSettings(platform));
    EXPECT_TRUE(mentions(loaded, "--verbose"));
    EXPECT_TRUE(mentions(loaded, "--backend-url"));
    EXPECT_TRUE(mentions(loaded, "kavrin-pdv.ini"));
    EXPECT_TRUE(mentions(loaded, "lpt1"));
}

TEST(SettingsLoader, PlatformFoldersComeFromTheStandardLocations) {
    const pdv::core::PlatformDefaults defaults = pdv::app::platformDefaults();
    EXPECT_EQ(defaults.spooler, "cups");
    EXPECT_EQ(defaults.appDataDir,
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    EXPECT_TRUE(pdv::app::settingsIniPath().endsWith("/kavrin-pdv.ini"));
    EXPECT_TRUE(pdv::app::settingsIniPath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
}

TEST(SettingsLoader, LoadSettingsReadsTheProcessEnvironment) {
    // qputenv changes this process's environment, which loadSettings reads; the variable is
    // removed at once so no other test sees it.
    qputenv("KAVRIN_TEST_EMITTER_IE", "222222222222");
    const LoadedSettings loaded = pdv::app::loadSettings();
    qunsetenv("KAVRIN_TEST_EMITTER_IE");
    EXPECT_EQ(loaded.settings.testEmitterIe, "222222222222");
}

} // namespace
