/*
 * Checks how the SAT library path is built from the model name, the working folder and an optional
 * library folder, and which model names are accepted as plain names.
 */
#include "core/sat/sat_library_path.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(SatLibraryPath, StandardFolderOrTheSetting) {
    struct Case {
        const char* model;
        const char* workingDir;
        const char* libraryDir;
        PathStyle style;
        const char* path;
    };
    // With no library folder the file lies under data/assets/dlls of the working folder, and a set
    // library folder replaces that whole path. A trailing separator is not doubled, and the
    // extension follows the path style, .dll or .so.
    const Case cases[] = {
        {"X", "C:\\app", "", PathStyle::Windows, "C:\\app\\data\\assets\\dlls\\SAT_X.dll"},
        {"EMULADOR", "/opt/kavrin", "", PathStyle::Posix,
         "/opt/kavrin/data/assets/dlls/SAT_EMULADOR.so"},
        {"EMULADOR", "/opt/kavrin/", "", PathStyle::Posix,
         "/opt/kavrin/data/assets/dlls/SAT_EMULADOR.so"},
        {"EMULADOR", "/opt/kavrin", "/srv/sat", PathStyle::Posix, "/srv/sat/SAT_EMULADOR.so"},
        {"D_SAT-2", "C:\\app", "D:\\sat\\", PathStyle::Windows, "D:\\sat\\SAT_D_SAT-2.dll"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(satLibraryPath(c.model, c.workingDir, c.libraryDir, c.style), c.path);
    }
}

TEST(SatLibraryPath, ModelNamesArePlainNamesOnly) {
    for (const char* good : {"EMULADOR", "X", "d-sat_2", "SAT2000"}) {
        EXPECT_TRUE(isSafeSatModel(good)) << good;
    }
    // Names with separators, dots, spaces, colons, line breaks or non-ASCII letters are refused,
    // as is the empty name.
    for (const char* bad :
         {"", "../../tmp/evil", "a/b", "a\\b", "X.dll", "EMU LADOR", "ÉMU", "C:evil", "a\nb"}) {
        EXPECT_FALSE(isSafeSatModel(bad)) << bad;
    }
}

} // namespace
} // namespace pdv::core
