// A receipt job from its document to the directory spooler: the bytes it hands back are the bytes
// the queue took, an unreadable fiscal XML prints nothing, a spooler that cannot be made fails.
#include "core/print/receipt_job.h"
#include "print_test_support.h"

#include <random>

namespace pdv::core::print {
namespace {

using testing::fixture;
using testing::goldenTime;
using testing::jsonFixture;
using testing::readFile;

// Each test gets its own folder under the system temp directory, with a random suffix. TearDown
// deletes it with all the queue files inside.
class ReceiptJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("kavrin-receipt-job-" + std::to_string(random()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    ReceiptPrinting printing() const {
        // Directory spooler in dir_, with the clock pinned to goldenTime so that the printed bytes
        // can match the golden fixture.
        return {"directory", dir_.string(), [] { return goldenTime(); }};
    }

    std::filesystem::path dir_;
};

TEST_F(ReceiptJobTest, GivesBackTheBytesTheQueueTook) {
    // The returned bytes must equal the golden .prn fixture byte for byte.
    const PrintedReceipt fiscal = printFiscalReceipt(printing(), fixture("cfe_one_line.xml"));
    ASSERT_TRUE(fiscal.readable);
    ASSERT_TRUE(fiscal.outcome.printed) << fiscal.outcome.message;
    ASSERT_TRUE(fiscal.bytes);
    EXPECT_EQ(std::string(fiscal.bytes->begin(), fiscal.bytes->end()), fixture("cfe_one_line.prn"));

    // This is the second job written into the folder, after the fiscal receipt above, so its queue
    // file is numbered 0002.
    const PrintedReceipt cupom = printCupomReceipt(printing(), jsonFixture("cupom_one_line.json"));
    ASSERT_TRUE(cupom.outcome.printed) << cupom.outcome.message;
    EXPECT_EQ(std::string(cupom.bytes->begin(), cupom.bytes->end()),
              readFile(dir_ / "PRINTER_KAVRIN-0002.prn"));
}

TEST_F(ReceiptJobTest, PrintsNothingForAnUnreadableDocumentOrAMissingSpooler) {
    // The folder is never created, showing that no receipt bytes were written for XML that is not
    // a CF-e.
    const PrintedReceipt unreadable = printFiscalReceipt(printing(), "<nota>não é CF-e</nota>");
    EXPECT_FALSE(unreadable.readable);
    EXPECT_FALSE(std::filesystem::exists(dir_));

    // With an empty spooler kind and folder, the document is still read, but printing fails with a
    // message and no bytes.
    const PrintedReceipt noSpooler = printCupomReceipt({"", "", [] { return goldenTime(); }},
                                                       jsonFixture("cupom_one_line.json"));
    EXPECT_TRUE(noSpooler.readable);
    EXPECT_FALSE(noSpooler.outcome.printed);
    EXPECT_FALSE(noSpooler.outcome.message.empty());
    EXPECT_FALSE(noSpooler.bytes);
}

} // namespace
} // namespace pdv::core::print
