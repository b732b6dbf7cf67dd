/*
 * Checks the installation defaults, the table of setting names, and resolveSettings, which fills
 * each setting from command-line flags, then environment variables, then the INI section, then the
 * defaults. Each source uses its own form of the name: flags and INI use the setting name, and the
 * environment uses its variable. The spooler kind and the request timeout are validated, and a bad
 * value is reported in problems while the default stays.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>
#include <set>

using namespace pdv::core;

namespace {

// The platform's spooler kind and application data folder; the defaults for the spooler folder and
// the session file are built under the latter.
const PlatformDefaults onLinux{"cups", "/home/op/.local/share/Kavrin/kavrin-pdv"};

TEST(Settings, DefaultsOfTheInstallation) {
    const Settings s = defaultSettings(onLinux);
    EXPECT_EQ(s.backendUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(s.updateFeedUrl, "http://127.0.0.1:8765/kavrin/PDV/appcast.xml");
    EXPECT_EQ(s.postalCodeUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(s.productPictureUrl, "http://127.0.0.1:8765/images/image_default.jpg");
    EXPECT_EQ(s.softwareHouseCnpj, "11222333000181");
    EXPECT_EQ(s.softwareHouseCnpjTest, "16716114000172");
    EXPECT_EQ(s.testEmitterCnpj, "08427847000169");
    EXPECT_EQ(s.testEmitterIe, "111111111111");
    EXPECT_EQ(s.testSignAc, "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
    EXPECT_EQ(s.satLibraryDir, "");
    EXPECT_EQ(s.spooler, "cups");
    EXPECT_EQ(s.spoolerDir, onLinux.appDataDir + "/receipts");
    EXPECT_EQ(s.sessionFile, onLinux.appDataDir + "/session.json");
    // The timeout is kept as text and read as seconds through requestTimeoutSeconds.
    EXPECT_EQ(s.requestTimeout, "30");
    EXPECT_EQ(requestTimeoutSeconds(s), 30);
}

TEST(Settings, EverySettingHasItsOwnNames) {
    std::set<std::string_view> names, variables;
    for (const auto& s : settingNames()) {
        names.insert(s.name);
        variables.insert(s.environmentVariable);
    }
    // Fourteen settings, and no two share a name or an environment variable.
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(variables.size(), 14u);
}

struct PrecedenceCase {
    const char* label;
    SettingSources sources;
    std::string expected;
};

// Each case's sources are flags, environment and INI, in that order. An empty value counts as
// given and wins over lower sources. Names in the wrong form or in the wrong source are ignored,
// leaving the default.
TEST(ResolveSettings, FlagThenEnvironmentThenIniThenDefault) {
    const PrecedenceCase cases[] = {
        {"nothing given", {}, "http://127.0.0.1:8765"},
        {"ini only",
         {{}, {}, {{"backend-url", "https://ini.example.br"}}},
         "https://ini.example.br"},
        {"environment over ini",
         {{},
          {{"KAVRIN_BACKEND_URL", "https://env.example.br"}},
          {{"backend-url", "https://ini.example.br"}}},
         "https://env.example.br"},
        {"flag over all",
         {{{"backend-url", "https://flag.example.br"}},
          {{"KAVRIN_BACKEND_URL", "https://env.example.br"}},
          {{"backend-url", "https://ini.example.br"}}},
         "https://flag.example.br"},
        {"empty flag counts as given",
         {{{"backend-url", ""}}, {{"KAVRIN_BACKEND_URL", "https://env.example.br"}}, {}},
         ""},
        {"empty environment value counts as given",
         {{}, {{"KAVRIN_BACKEND_URL", ""}}, {{"backend-url", "https://ini.example.br"}}},
         ""},
        {"other names do not count",
         {{{"BACKEND_URL", "x"}, {"backend_url", "y"}},
          {{"backend-url", "z"}, {"KAVRIN_BACKEND_URL_X", "w"}},
          {{"KAVRIN_BACKEND_URL", "v"}}},
         "http://127.0.0.1:8765"},
    };
    for (const auto& c : cases) {
        const auto resolved = resolveSettings(c.sources, defaultSettings(onLinux));
        EXPECT_EQ(resolved.settings.backendUrl, c.expected) << c.label;
        EXPECT_TRUE(resolved.problems.empty()) << c.label;
    }
}

TEST(ResolveSettings, EachSettingReadsItsOwnNames) {
    // Give every setting a distinct value in a different source and check each lands in its
    // own member, whichever source it came from.
    for (int source = 0; source < 3; ++source) {
        SettingSources sources;
        for (const auto& s : settingNames()) {
            // The spooler and the timeout get values their checks accept, since any other value
            // would be replaced by the default and reported.
            const std::string value = s.name == "spooler"           ? "directory"
                                      : s.name == "request-timeout" ? "45"
                                                                    : "v-" + std::string(s.name);
            (source == 0   ? sources.flags[std::string(s.name)]
             : source == 1 ? sources.environment[std::string(s.environmentVariable)]
                           : sources.ini[std::string(s.name)]) = value;
        }
        const Settings resolved = resolveSettings(sources, defaultSettings(onLinux)).settings;
        for (const auto& s : settingNames()) {
            const std::string expected = s.name == "spooler"           ? "directory"
                                         : s.name == "request-timeout" ? "45"
                                                                       : "v-" + std::string(s.name);
            // member points at the Settings field for that name, which ties the table to the
            // struct.
            EXPECT_EQ(resolved.*s.member, expected) << s.name << " from source " << source;
        }
    }
}

TEST(ResolveSettings, UnknownSpoolerKindIsReportedAndTheDefaultKept) {
    // Matching is case-sensitive, so "CUPS" is as unknown as "lpr" or an empty value; each gives
    // one problem that names the setting.
    for (const char* kind : {"lpr", "", "CUPS"}) {
        const auto resolved =
            resolveSettings({{{"spooler", kind}}, {}, {}}, defaultSettings(onLinux));
        EXPECT_EQ(resolved.settings.spooler, "cups") << kind;
        ASSERT_EQ(resolved.problems.size(), 1u) << kind;
        EXPECT_NE(resolved.problems[0].find("spooler"), std::string::npos);
    }
    // With Windows defaults, each of the three kinds is accepted from the environment, including
    // ones that differ from the default.
    for (const char* kind : {"windows", "cups", "directory"}) {
        const auto resolved = resolveSettings({{}, {{"KAVRIN_SPOOLER", kind}}, {}},
                                              defaultSettings({"windows", "C:/AppData"}));
        EXPECT_EQ(resolved.settings.spooler, kind);
        EXPECT_TRUE(resolved.problems.empty());
    }
}

// Only plain digits from 1 to 3600 are taken. Zero, 3601, a sign, a fraction, an empty value, a
// word, a leading space and a number too big for an int all fall back to 30 with one problem.
TEST(ResolveSettings, ARequestTimeoutIsAWholeNumberOfSecondsFromOneToAnHour) {
    const struct {
        const char* given;
        int seconds;
        bool reported;
    } cases[] = {
        {"5", 5, false},  {"3600", 3600, false},     {"0", 30, true}, {"3601", 30, true},
        {"-1", 30, true}, {"2.5", 30, true},         {"", 30, true},  {"ten", 30, true},
        {" 9", 30, true}, {"99999999999", 30, true},
    };
    for (const auto& c : cases) {
        const auto resolved = resolveSettings({{}, {{"KAVRIN_REQUEST_TIMEOUT", c.given}}, {}},
                                              defaultSettings(onLinux));
        EXPECT_EQ(requestTimeoutSeconds(resolved.settings), c.seconds) << c.given;
        EXPECT_EQ(resolved.problems.size(), c.reported ? 1u : 0u) << c.given;
    }
}

} // namespace
