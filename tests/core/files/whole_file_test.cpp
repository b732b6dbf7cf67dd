/*
 * Exercises replaceFileDurably, replaceFileAtomically and readWholeFile inside a fresh temporary
 * folder for each test. Both replace functions must leave only the target behind after success,
 * with no temporary file left over. On failure they must report an error naming the target, keep
 * what occupies its place and remove their temporary file. readWholeFile returns nullopt for a
 * missing file, the contents for a regular file within the size limit, and an error otherwise.
 */
#include "core/files/whole_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace pdv::core {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and different tests out of each
        // other's folders; anything left by an earlier run is removed first.
        folder_ = fs::temp_directory_path() /
                  ("kavrin-files-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Counts only the folder's direct entries, which is how leftover temporary files are detected.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(WholeFileTest, ReplacesWholeAndLeavesNothingBehind) {
    using Replace = std::expected<void, std::string> (*)(const fs::path&, std::string_view);
    const struct {
        const char* name;
        Replace replace;
    } ways[] = {{"durably", &replaceFileDurably}, {"atomically", &replaceFileAtomically}};
    for (const auto& way : ways) {
        // The folder is rebuilt for each way so the entry counts start from nothing.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path target = folder_ / "state.json";
        ASSERT_TRUE(way.replace(target, "first")) << way.name;
        // A longer second write must replace the file whole, leaving none of the earlier content
        // behind.
        ASSERT_TRUE(way.replace(target, std::string(100'000, 'x'))) << way.name;
        EXPECT_EQ(readWholeFile(target, 100'000).value(), std::string(100'000, 'x')) << way.name;
        EXPECT_EQ(entries(), 1u) << way.name << ": no temporary file is left";

        // A folder in the target's place cannot be replaced: the failure says so, the folder
        // stays and the temporary file goes.
        const fs::path taken = folder_ / "taken";
        fs::create_directories(taken / "inside");
        const auto failed = way.replace(taken, "new");
        ASSERT_FALSE(failed) << way.name;
        EXPECT_NE(failed.error().find("taken"), std::string::npos) << failed.error();
        EXPECT_TRUE(fs::is_directory(taken / "inside")) << way.name;
        // Two entries remain: state.json and the "taken" folder, with no temporary file beside
        // them.
        EXPECT_EQ(entries(), 2u) << way.name;
    }
}

TEST_F(WholeFileTest, ReadsOnlyARegularFileWithinItsSize) {
    const fs::path file = folder_ / "a.txt";
    // A missing file is a success holding nullopt, not an error.
    EXPECT_EQ(readWholeFile(file, 10).value(), std::nullopt) << "no file: nothing";
    std::ofstream(file) << "0123456789";
    EXPECT_EQ(readWholeFile(file, 10).value(), "0123456789");
    // The limit is inclusive: a 10-byte file reads with limit 10 and fails with limit 9.
    EXPECT_FALSE(readWholeFile(file, 9));
    EXPECT_FALSE(readWholeFile(folder_, 10));
}

} // namespace
} // namespace pdv::core
