/*
 * Tests that IoService writes a named file under its folder, creating folders that do not exist
 * yet, replacing an earlier file of the same name, and refusing names that would leave the folder
 * or a folder path that is really a file. Each test works in a scratch folder of its own.
 */
#include "../scratch_folder.h"
#include "core/sat/io_service.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace pdv::core {
namespace {

// Reads the file in binary mode, so the bytes compared are exactly the bytes written.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `dir_` does not exist yet; it lies in a folder of the test's own.
class IoServiceTest : public ::testing::Test {
protected:
    testing::ScratchFolder scratch_{"kavrin-io"};
    std::filesystem::path dir_ = scratch_.path() / "files";
};

TEST_F(IoServiceTest, SecondWriteReplacesTheFirst) {
    const IoService io(dir_ / "nested");
    // The first content is longer than the second, so a leftover tail would show if the second
    // write did not replace the whole file.
    ASSERT_TRUE(io.write(saleCfeFileName(7), "<CFe>primeiro conteúdo, bem mais longo</CFe>"));
    const auto path = io.write("sale_7_cfe.xml", "<CFe>2</CFe>");
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, dir_ / "nested" / "sale_7_cfe.xml");
    EXPECT_EQ(readAll(*path), "<CFe>2</CFe>");
    EXPECT_EQ(cancelSaleCfeFileName(7), "cancel_sale_7_cfe.xml");
}

TEST_F(IoServiceTest, RefusesNamesThatLeaveTheFolder) {
    const IoService io(dir_);
    // Empty, parent, separator-bearing and drive-prefixed names must each be refused, and none may
    // create a file outside the folder.
    for (const char* bad : {"", "..", "../x.xml", "a/b.xml", "a\\b.xml", "C:x.xml"}) {
        EXPECT_FALSE(io.write(bad, "x")) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "x.xml"));
}

TEST_F(IoServiceTest, UnwritableFolderIsAClearFailure) {
    // A plain file stands where the folder should be, so the write cannot create its folder and
    // must fail with a non-empty message.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    const IoService io(dir_ / "file");
    const auto result = io.write("sale_1_cfe.xml", "x");
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().empty());
}

} // namespace
} // namespace pdv::core
