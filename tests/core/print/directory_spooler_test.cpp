/*
 * Tests the directory spooler, the spooler factory and how PrinterController handles failures. The
 * fixture makes a spooler over a receipts folder inside a scratch folder. Each test prints through
 * PrinterController or RawPrinter, then reads the .prn bytes and .txt previews back from disk. The
 * numbering tests seed the folder with files before printing and check which numbered names the
 * next prints get. The last two tests use small Spooler subclasses defined in place to see what
 * reaches the spooler when the layout or a page fails.
 */
#include "../scratch_folder.h"
#include "core/print/cupom_printer.h"
#include "core/print/printer_controller.h"
#include "core/print/raw_printer.h"
#include "core/print/spooler.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

class DirectorySpoolerTest : public ::testing::Test {
protected:
    // A failed factory call is recorded with its error text and yields nullptr, so the test report
    // says why no spooler was made.
    std::unique_ptr<Spooler> spooler() {
        auto made = makeSpooler("directory", folder_.string());
        EXPECT_TRUE(made) << made.error();
        return made ? std::move(*made) : nullptr;
    }

    ::pdv::core::testing::ScratchFolder scratch_{"kavrin-spool"};
    // Built after scratch_ because members are initialised in declaration order. The fixture never
    // creates this folder: the first test leaves that to printing, while other tests create it or
    // block it with a file.
    fs::path folder_ = scratch_.path() / "receipts";
};

TEST_F(DirectorySpoolerTest, WritesEachReceiptWholeWithAReadablePreview) {
    auto spool = spooler();
    PrinterController controller(*spool, testing::goldenTime);
    const Json cupom = testing::jsonFixture("cupom_one_line.json");

    for (int i = 0; i < 2; ++i) {
        const PrintOutcome outcome = controller.printCustomLayout(cupom);
        EXPECT_TRUE(outcome.printed);
        EXPECT_EQ(outcome.message, "Cupom impresso com sucesso.");
    }

    // The expected .prn is the layout buffer made directly by CupomPrinter at the same golden
    // time, so each file must match it byte for byte.
    const auto expected = CupomPrinter().bufferDanfe(cupom, testing::goldenTime());
    ASSERT_TRUE(expected);
    // Two prints give the names numbered 0001 and 0002, four digits wide, each with a .prn and a
    // .txt.
    for (const char* name : {"PRINTER_KAVRIN-0001", "PRINTER_KAVRIN-0002"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFile(folder_ / (std::string(name) + ".prn")),
                  std::string(expected->begin(), expected->end()));
        const std::string preview = readFile(folder_ / (std::string(name) + ".txt"));
        EXPECT_NE(preview.find("            RECIBO SEM VALOR FISCAL\n"), std::string::npos);
        EXPECT_NE(preview.find("Barbearia do Zé"), std::string::npos) << "previews are UTF-8";
    }
    // Two receipts with two files each make four entries, so nothing else may be left in the
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);
}

TEST_F(DirectorySpoolerTest, ContinuesTheNumberingOfAFolderInUse) {
    fs::create_directories(folder_);
    // Only the file name matters here: with 0007 taken, the next print must get 0008.
    std::ofstream(folder_ / "PRINTER_KAVRIN-0007.prn") << "old";
    auto spool = spooler();
    RawPrinter printer(*spool, "PRINTER_KAVRIN");
    ASSERT_EQ(printer.printLines({Bytes{'h', 'i', '\n'}}), true);
    EXPECT_EQ(readFile(folder_ / "PRINTER_KAVRIN-0008.prn"), "hi\n");
    // Plain text bytes give a preview equal to the bytes themselves.
    EXPECT_EQ(readFile(folder_ / "PRINTER_KAVRIN-0008.txt"), "hi\n");
}

TEST_F(DirectorySpoolerTest, StrayNumbersNeverStopTheNextPrint) {
    struct Case {
        const char* label;
        std::vector<std::string> present;
        std::vector<std::string> next; // the two documents printed after them
    };
    // Traced: case one keeps counting after the 0003 .txt and is not moved by the int-max number.
    // Case two ignores a 20-digit number and starts at 0001. Case three, with 99999999 taken, gets
    // 0002 and 0004, skipping the taken 0001 and 0003. Case four ignores suffixes that are not
    // plain digits.
    const Case cases[] = {
        {"the largest int",
         {"PRINTER_KAVRIN-2147483647.prn", "PRINTER_KAVRIN-0003.txt"},
         {"PRINTER_KAVRIN-0004", "PRINTER_KAVRIN-0005"}},
        {"more digits than any number",
         {"PRINTER_KAVRIN-99999999999999999999.prn"},
         {"PRINTER_KAVRIN-0001", "PRINTER_KAVRIN-0002"}},
        {"the highest number taken",
         {"PRINTER_KAVRIN-99999999.txt", "PRINTER_KAVRIN-0001.prn", "PRINTER_KAVRIN-0003.prn"},
         {"PRINTER_KAVRIN-0002", "PRINTER_KAVRIN-0004"}},
        {"not numbers",
         {"PRINTER_KAVRIN--5.prn", "PRINTER_KAVRIN-x1.prn", "PRINTER_KAVRIN-.prn"},
         {"PRINTER_KAVRIN-0001", "PRINTER_KAVRIN-0002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty folder so files from earlier cases cannot shift its
        // numbers.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const std::string& name : c.present) {
            std::ofstream(folder_ / name) << "stray";
        }
        auto spool = spooler();
        RawPrinter printer(*spool, "PRINTER_KAVRIN");
        for (const std::string& name : c.next) {
            ASSERT_EQ(printer.printLines({Bytes{'o', 'k', '\n'}}), true);
            EXPECT_EQ(readFile(folder_ / (name + ".prn")), "ok\n") << name;
        }
    }
}

TEST_F(DirectorySpoolerTest, FailsToOpenWhenTheFolderCannotExist) {
    fs::create_directories(folder_.parent_path());
    // A regular file now sits at the folder's path, so the folder cannot be made. The factory
    // still succeeds, and the failure shows only when printing opens a document.
    std::ofstream(folder_) << "a file where the folder should be";
    auto spool = spooler();
    const auto result = RawPrinter(*spool, "PRINTER_KAVRIN").printLines({Bytes{'x'}});
    ASSERT_FALSE(result);
    // Only the prefix is checked; the text after "error: " is left unchecked.
    EXPECT_TRUE(result.error().starts_with("OpenPrint error, status: 0, error: "))
        << result.error();
    // Removes the blocking file before the fixture is torn down.
    fs::remove(folder_);
}

// An empty folder and an unknown kind are both refused. The windows kind exists only on Windows
// and is the default there; cups is the default elsewhere.
TEST(SpoolerFactory, KnowsItsKinds) {
    EXPECT_FALSE(makeSpooler("directory", ""));
    EXPECT_FALSE(makeSpooler("impressora", "/tmp"));
#ifdef _WIN32
    EXPECT_TRUE(makeSpooler("windows", ""));
    EXPECT_FALSE(makeSpooler("cups", "")) << "not on Windows";
    EXPECT_EQ(defaultSpoolerKind(), "windows");
#else
    EXPECT_FALSE(makeSpooler("windows", "")) << "only on Windows";
    EXPECT_EQ(defaultSpoolerKind(), "cups");
#endif
}

// The spooler counts every startDocument call. With vNF made non-numeric the layout fails and the
// message names the field. A count of zero shows that no document was opened.
TEST(PrinterController, ReportsTheLayoutsFailureAndSendsNothing) {
    struct CountingSpooler : Spooler {
        std::expected<std::unique_ptr<SpoolerDocument>, std::string>
        startDocument(std::string_view, std::string_view) override {
            ++opened;
            return std::unexpected(std::string("unexpected"));
        }
        int opened = 0;
    } spooler;
    PrinterController controller(spooler, testing::goldenTime);
    Json cupom = testing::jsonFixture("cupom_one_line.json");
    cupom["Cupom"]["infCFe"]["total"]["vNF"] = "x";
    const PrintOutcome outcome = controller.printCustomLayout(cupom);
    EXPECT_FALSE(outcome.printed);
    EXPECT_NE(outcome.message.find("vNF"), std::string::npos) << outcome.message;
    EXPECT_EQ(spooler.opened, 0);
}

// Every document call succeeds except startPage, which returns false. printNFE must turn that into
// the retry message rather than report success.
TEST(PrinterController, TurnsAFalseJobIntoTheRetryMessage) {
    struct PagelessSpooler : Spooler {
        struct Document : SpoolerDocument {
            bool startPage() override { return false; }
            std::expected<bool, std::string> write(std::span<const std::uint8_t>) override {
                return true;
            }
            void endPage() override {}
            std::expected<void, std::string> end() override { return {}; }
            void abandon() override {}
        };
        std::expected<std::unique_ptr<SpoolerDocument>, std::string>
        startDocument(std::string_view, std::string_view) override {
            return std::make_unique<Document>();
        }
    } spooler;
    PrinterController controller(spooler, testing::goldenTime);
    const auto doc = PrinterController::parseXml(testing::fixture("nfce_proc.xml"));
    ASSERT_TRUE(doc);
    const PrintOutcome outcome = controller.printNFE(*doc);
    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.message, "Erro na impresão, tente novamente");
    // parseXml also gives nothing for text that is not XML.
    EXPECT_FALSE(PrinterController::parseXml("isto não é XML"));
}

} // namespace
} // namespace pdv::core::print
