// The Windows back ends against the real system calls (under Wine here): the print spooler with a
// queue that is not installed, the device library loader with the emulator DLL, and the files the
// program keeps in a folder whose name has accents, as a Windows user's folder may
// (C:\Users\José\AppData\Local\Kavrin): the program holds such paths as UTF-8 text.
#include "build_paths.h"
#include "core/files/utf8_path.h"
#include "core/print/raw_printer.h"
#include "core/print/spooler.h"
#include "core/sat/native_library.h"
#include "core/session/session_storage.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <system_error>

namespace pdv::core {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::string_view kMissingQueue = "KAVRIN_FILA_NAO_INSTALADA";

TEST(WindowsSpooler, IsTheDefaultKindAndAQueueNotInstalledIsAnOpenErrorWithItsCode) {
    EXPECT_EQ(print::defaultSpoolerKind(), "windows");
    auto spooler = print::makeSpooler("windows", "");
    ASSERT_TRUE(spooler.has_value()) << spooler.error();

    auto document = (*spooler)->startDocument(kMissingQueue, "Recibo de venda");
    ASSERT_FALSE(document.has_value());
    // ERROR_INVALID_PRINTER_NAME (1801): the installation has not created the queue.
    EXPECT_EQ(document.error(), "OpenPrint error, status: 0, error: 1801");
}

TEST(WindowsSpooler, AReceiptForAQueueNotInstalledFailsWithTheOpenErrorAndNothingElse) {
    auto spooler = print::makeSpooler("windows", "");
    ASSERT_TRUE(spooler.has_value());
    print::RawPrinter printer(**spooler, std::string(kMissingQueue));
    const auto printed = printer.printLines({{0x1B, 0x40}, {'O', 'l', 0xE1, '\n'}});
    ASSERT_FALSE(printed.has_value());
    EXPECT_THAT(printed.error(), StartsWith("OpenPrint error"));
}

class WindowsLoader : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The emulator DLL copied into a folder whose name has accents, as a unit's installation
    // folder may have ("Loja São João"): the loader gets the path as UTF-8.
    std::string emulatorInAccentedFolder() {
        folder_ = std::filesystem::temp_directory_path() / u8"kavrin-Loja São João";
        std::filesystem::create_directories(folder_);
        const auto target = folder_ / "SAT_EMULADOR.dll";
        std::filesystem::copy_file(std::filesystem::path(KAVRIN_BINARY_DIR) / "src" /
                                       "sat-emulator" / "SAT_EMULADOR.dll",
                                   target, std::filesystem::copy_options::overwrite_existing);
        const std::u8string utf8 = target.u8string();
        return std::string(utf8.begin(), utf8.end());
    }

    std::filesystem::path folder_;
};

TEST_F(WindowsLoader, LoadsTheDeviceLibraryFromAnAccentedFolderAndFindsItsFunctions) {
    auto library = openNativeLibrary(emulatorInAccentedFolder());
    ASSERT_TRUE(library.has_value()) << library.error();
    for (const char* function : {"EnviarDadosVenda", "CancelarUltimaVenda"}) {
        auto address = (*library)->symbol(function);
        EXPECT_TRUE(address.has_value()) << function << ": " << address.error();
    }
    auto missing = (*library)->symbol("FuncaoQueNaoExiste");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), "GetProcAddress FuncaoQueNaoExiste (erro 127)");
}

TEST_F(WindowsLoader, AMissingLibraryGivesTheLoaderErrorWithItsCode) {
    auto library = openNativeLibrary("C:\\kavrin\\nao-existe\\SAT_OUTRO.dll");
    ASSERT_FALSE(library.has_value());
    EXPECT_THAT(library.error(), StartsWith("LoadLibraryW (erro "));
    EXPECT_THAT(library.error(), HasSubstr("126"));
}

class AccentedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / u8"kavrin-José Conceição";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The folder as the settings give it: UTF-8 text.
    std::string text(std::u8string_view name = u8"") const {
        return utf8Text(name.empty() ? folder_ : folder_ / name);
    }

    std::filesystem::path folder_;
};

TEST_F(AccentedFolder, TheDirectorySpoolerWritesTheReceiptThere) {
    auto spooler = print::makeSpooler("directory", text(u8"recibos"));
    ASSERT_TRUE(spooler.has_value()) << spooler.error();
    print::RawPrinter printer(**spooler, "PRINTER_KAVRIN");
    const auto printed = printer.printLines({{'R', 'e', 'c', 'i', 'b', 'o', '\n'}});
    ASSERT_TRUE(printed.has_value()) << printed.error();
    EXPECT_TRUE(
        std::filesystem::is_regular_file(folder_ / u8"recibos" / "PRINTER_KAVRIN-0001.prn"));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(folder_ / u8"recibos" / "PRINTER_KAVRIN-0001.txt"));
}

TEST_F(AccentedFolder, TheSessionFileIsSavedReadAndSetAsideThere) {
    SessionFile file(text(u8"Kavrin/session.json"));
    ASSERT_TRUE(file.save(R"({"token":"abc"})"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / u8"Kavrin" / "session.json"));
    EXPECT_EQ(file.load(), R"({"token":"abc"})");
    const auto aside = file.setAside();
    ASSERT_TRUE(aside.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(utf8Path(*aside)));
    EXPECT_FALSE(std::filesystem::exists(folder_ / u8"Kavrin" / "session.json"));
}

TEST(WindowsFolders, TheUsersLocalApplicationDataFolderIsKnown) {
    // Where the programs keep their state (kavrin-fiscal's emulator state, the point of sale's
    // settings, session and receipts through Qt): %LOCALAPPDATA%, an existing folder.
    const char* local = std::getenv("LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(local)) << local;
}

} // namespace
} // namespace pdv::core
