/*
 * Runs the CUPS spooler against a scratch cupsd when the build has CUPS support and the daemon is
 * installed, and otherwise skips. The fixture starts the server, points libcups at it through
 * CUPS_SERVER and makes a spooler; jobFiles polls the folder where the queue's device writes each
 * job. The tests print a non-fiscal and a fiscal receipt through PrinterController and compare
 * each job file with a direct render. They check the error text for a missing queue and an
 * unreachable server, and one test, built in every case, refuses an empty job list.
 */
#include "core/print/cupom_printer.h"
#include "core/print/fiscal_receipt_printer.h"
#include "core/print/printer_controller.h"
#include "core/print/raw_printer.h"
#include "core/print/spooler.h"
#include "print_test_support.h"
#include "scratch_cups_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace pdv::core::print {
namespace {

namespace fs = std::filesystem;

#ifdef KAVRIN_HAVE_CUPS

class CupsSpoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ScratchCupsServer::available()) {
            GTEST_SKIP()
                << "cupsd is not installed (package cups); the CUPS back end is not tested";
        }
        // start returns an empty string on success; on failure, the server's error log is printed.
        const std::string failure = server_.start();
        ASSERT_EQ(failure, "") << testing::readFile(server_.errorLog());
        // libcups reads the server from the environment on its first call.
        ::setenv("CUPS_SERVER", server_.address().c_str(), 1);
        auto made = makeSpooler("cups", "");
        ASSERT_TRUE(made) << made.error();
        spooler_ = std::move(*made);
    }

    // The job files the queue's device has written, waiting for `count` of them.
    std::vector<fs::path> jobFiles(std::size_t count) {
        // Polls up to 200 times at 50 ms, about ten seconds, rescanning the folder each time
        // because the server writes jobs after the print call returns. Whatever .prn files exist
        // at the end are returned, so fewer than count means the wait ran out.
        std::vector<fs::path> files;
        for (int attempt = 0; attempt < 200; ++attempt) {
            files.clear();
            for (const auto& entry : fs::directory_iterator(server_.jobsFolder())) {
                if (entry.path().extension() == ".prn") {
                    files.push_back(entry.path());
                }
            }
            if (files.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Sorting by name puts job-1 first, matching the order of the print calls.
        std::ranges::sort(files);
        return files;
    }

    testing::ScratchCupsServer server_;
    std::unique_ptr<Spooler> spooler_;
};

TEST_F(CupsSpoolerTest, ReceiptsArriveWholeAtTheQueueOneJobEach) {
    // goldenTime is the controller's clock, so its output can match the direct renders made below
    // at the same time.
    PrinterController controller(*spooler_, testing::goldenTime);
    const Json cupom = testing::jsonFixture("cupom_combo.json");
    const auto fiscal = PrinterController::parseXml(testing::fixture("cfe_several_payments.xml"));
    ASSERT_TRUE(fiscal);

    const PrintOutcome first = controller.printCustomLayout(cupom);
    EXPECT_TRUE(first.printed) << first.message;
    EXPECT_EQ(first.message, "Cupom impresso com sucesso.");
    const PrintOutcome second = controller.printNFE(*fiscal);
    EXPECT_TRUE(second.printed) << second.message;

    const auto expectedCupom = CupomPrinter().bufferDanfe(cupom, testing::goldenTime());
    const auto expectedFiscal = FiscalReceiptPrinter().bufferDanfe(*fiscal, testing::goldenTime());
    ASSERT_TRUE(expectedCupom && expectedFiscal);
    // One job per print call: the first file holds the cupom and the second the fiscal receipt,
    // each byte for byte.
    const auto files = jobFiles(2);
    ASSERT_EQ(files.size(), 2u) << testing::readFile(server_.errorLog());
    EXPECT_EQ(files[0].filename(), "job-1.prn");
    EXPECT_EQ(testing::readFile(files[0]),
              std::string(expectedCupom->begin(), expectedCupom->end()));
    EXPECT_EQ(testing::readFile(files[1]),
              std::string(expectedFiscal->begin(), expectedFiscal->end()));
}

TEST_F(CupsSpoolerTest, AQueueThatDoesNotExistFailsToOpen) {
    // The error starts with a fixed prefix and status 0, and CUPS's own reason follows.
    // jobFiles(0) returns at its first scan.
    const auto result = RawPrinter(*spooler_, "NO_SUCH_QUEUE").printLines({Bytes{'x', '\n'}});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().starts_with("OpenPrint error, status: 0, error: "))
        << result.error();
    EXPECT_GT(result.error().size(), std::string("OpenPrint error, status: 0, error: ").size())
        << "CUPS's own reason follows";
    EXPECT_TRUE(jobFiles(0).empty());
}

TEST(CupsSpooler, AnUnreachableServerFailsToOpen) {
    ::setenv("CUPS_SERVER", "127.0.0.1:1", 1); // nothing listens on port 1
    // Making the spooler succeeds even though the server cannot be reached; the failure appears
    // only when printing opens the job.
    auto spooler = makeSpooler("cups", "");
    ASSERT_TRUE(spooler);
    const auto result = RawPrinter(**spooler, "PRINTER_KAVRIN").printLines({Bytes{'x'}});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().starts_with("OpenPrint error, status: 0, error: "))
        << result.error();
}

#endif

TEST(CupsSpooler, AnEmptyJobListOpensNothing) {
    // No server is running here: the list is refused before any request could fail.
    ::setenv("CUPS_SERVER", "127.0.0.1:1", 1);
    // The default spooler kind may not be available in this build, and then the test skips.
    auto spooler = makeSpooler(defaultSpoolerKind(), "");
    if (!spooler) {
        GTEST_SKIP() << spooler.error();
    }
    EXPECT_EQ(RawPrinter(**spooler, "PRINTER_KAVRIN").printLines({}), false);
}

} // namespace
} // namespace pdv::core::print
