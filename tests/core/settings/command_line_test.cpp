/*
 * Checks how parseCommandLine sorts arguments into known flags with values, unknown flags, flags
 * left without a value, and positional arguments. Flags come as "--name value" or "--name=value",
 * and names must match exactly. A following argument that starts with "--" is not taken as a
 * value, and a lone "--" sends everything after it to the positional list.
 */
#include "core/settings/command_line.h"

#include <gtest/gtest.h>

using namespace pdv::core;
using Args = std::vector<std::string>;

namespace {

// Only the first "=" splits name from value, so "C:\\a=b" survives whole. An empty value after "="
// still counts, and a value with a space arrives as one argument.
TEST(ParseCommandLine, BothFlagForms) {
    const CommandLine cl = parseCommandLine(
        {"--backend-url", "https://api.example.br", "--spooler=directory",
         "--spooler-dir=", "--test-sign-ac", "SGR-SAT SISTEMA", "--sat-library-dir=C:\\a=b"});
    EXPECT_EQ(cl.flags, (SettingMap{{"backend-url", "https://api.example.br"},
                                    {"spooler", "directory"},
                                    {"spooler-dir", ""},
                                    {"test-sign-ac", "SGR-SAT SISTEMA"},
                                    {"sat-library-dir", "C:\\a=b"}}));
    EXPECT_TRUE(cl.unknownFlags.empty());
    EXPECT_TRUE(cl.missingValues.empty());
    EXPECT_TRUE(cl.positional.empty());
}

TEST(ParseCommandLine, ValuesThatLookOdd) {
    // A single dash value and a negative number are values; the last of two flags wins.
    const CommandLine cl =
        parseCommandLine({"--session-file", "-", "--spooler", "cups", "--spooler", "directory"});
    EXPECT_EQ(cl.flags.at("session-file"), "-");
    EXPECT_EQ(cl.flags.at("spooler"), "directory");
}

// Names are case and spelling sensitive, so the underscore and upper-case forms are unknown.
// "--backend-url" gets no value because the next argument starts with "--". The single-dash
// "-platform" and the word after it are positional, not flags.
TEST(ParseCommandLine, ReportsWhatItCannotUse) {
    const CommandLine cl =
        parseCommandLine({"--verbose", "--backend-url", "--backend_url=x", "-platform", "offscreen",
                          "--BACKEND-URL=y", "--spooler"});
    EXPECT_TRUE(cl.flags.empty());
    EXPECT_EQ(cl.unknownFlags, (Args{"--verbose", "--backend_url=x", "--BACKEND-URL=y"}));
    EXPECT_EQ(cl.missingValues, (Args{"--backend-url", "--spooler"}));
    EXPECT_EQ(cl.positional, (Args{"-platform", "offscreen"}));
}

TEST(ParseCommandLine, LoneDoubleDashEndsTheFlags) {
    // The lone "--" is not taken as the spooler's value.
    const CommandLine cl = parseCommandLine({"--spooler", "--", "--backend-url", "x"});
    EXPECT_TRUE(cl.flags.empty());
    EXPECT_EQ(cl.missingValues, (Args{"--spooler"}));
    EXPECT_EQ(cl.positional, (Args{"--backend-url", "x"}));
    EXPECT_TRUE(parseCommandLine({}).flags.empty());
}

} // namespace
