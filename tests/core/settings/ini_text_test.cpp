/*
 * Checks readIniSection, which returns the key and value pairs of one named section from INI text
 * and ignores everything outside that section.
 */
#include "core/settings/ini_text.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// The text mixes a byte-order mark, CRLF endings, keys before any section, comments with ";" and
// "#", padded keys and values, a quoted value, an empty value, a line without "=", a repeated key
// and a second header. The expected map shows the section name matched without regard to case,
// values trimmed and unquoted, and backslashes kept. It also shows the last duplicate winning and
// "[ other ]" ending the section.
TEST(ReadIniSection, ReadsOnlyTheNamedSectionVerbatim) {
    const char* text = "\xEF\xBB\xBF; installation of the front counter\r\n"
                       "backend-url = https://outside.example.br\r\n"
                       "[other]\n"
                       "spooler = windows\n"
                       "[Kavrin]\n"
                       "  backend-url =  https://api.example.br  \n"
                       "# a comment\n"
                       "sat-library-dir = C:\\Program Files\\Kavrin\\dlls\n"
                       "test-sign-ac = \"SGR-SAT, SISTEMA\"\n"
                       "spooler-dir =\n"
                       "no equals sign here\n"
                       "spooler = cups\n"
                       "spooler = directory\n"
                       "[ other ]\n"
                       "session-file = /tmp/elsewhere.json\n";
    EXPECT_EQ(readIniSection(text, "kavrin"),
              (SettingMap{{"backend-url", "https://api.example.br"},
                          {"sat-library-dir", "C:\\Program Files\\Kavrin\\dlls"},
                          {"test-sign-ac", "SGR-SAT, SISTEMA"},
                          {"spooler-dir", ""},
                          {"spooler", "directory"}}));
}

TEST(ReadIniSection, EmptyOrBrokenTextGivesNothing) {
    // As a const char*, "garbage\0[x]" ends at the embedded NUL, so only "garbage" is read. An
    // unclosed header and a line with no key give nothing.
    for (const char* text : {"", "\n\n", "[kavrin", "[kavrin]\n=value\n", "garbage\0[x]"}) {
        EXPECT_TRUE(readIniSection(text, "kavrin").empty()) << text;
    }
    // The last line needs no trailing newline.
    EXPECT_EQ(readIniSection("[kavrin]\nspooler=cups", "kavrin").at("spooler"), "cups");
}

} // namespace
