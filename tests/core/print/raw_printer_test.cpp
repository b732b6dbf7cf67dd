/*
 * Drives RawPrinter against ScriptedSpooler, a fake that logs every spooler call in order and
 * fails at a chosen step. The expected logs fix the sequence: open one document, start one page,
 * write each chunk, then endPage and end. When a step fails, the printer still ends the page and
 * abandons the document. The result tells a refusal (false) from an error text (unexpected).
 */
#include "core/print/raw_printer.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

// A spooler that records every call and fails at the step it is told to.
struct ScriptedSpooler : Spooler {
    // Nothing lets every step succeed. Each other value makes exactly one step fail.
    enum class FailAt { Nothing, Open, StartPage, ShortWrite, WriteRefused, End };

    // Holds a reference to its ScriptedSpooler so that document calls land in the same log. It
    // must not outlive that spooler.
    struct Document : SpoolerDocument {
        explicit Document(ScriptedSpooler& owner) : owner(owner) {}
        bool startPage() override {
            owner.calls.push_back("startPage");
            return owner.failAt != FailAt::StartPage;
        }
        // Logs the chunk size before failing. ShortWrite returns an error text and WriteRefused
        // returns false, so the two failures take different paths in the printer.
        std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
            owner.calls.push_back("write " + std::to_string(chunk.size()));
            if (owner.failAt == FailAt::ShortWrite) {
                return std::unexpected(std::string("WritePrinter error, status: 1, error: 0"));
            }
            return owner.failAt != FailAt::WriteRefused;
        }
        void endPage() override { owner.calls.push_back("endPage"); }
        std::expected<void, std::string> end() override {
            owner.calls.push_back("end");
            if (owner.failAt == FailAt::End) {
                return std::unexpected(std::string("EndDocPrinter error, status: 0, error: 5"));
            }
            return {};
        }
        void abandon() override { owner.calls.push_back("abandon"); }
        ScriptedSpooler& owner;
    };

    // On Open the error is returned before any Document exists, which is why that case logs only
    // the open line.
    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printer, std::string_view document) override {
        calls.push_back("open " + std::string(printer) + " as " + std::string(document));
        if (failAt == FailAt::Open) {
            return std::unexpected(std::string("OpenPrint error, status: 0, error: 1801"));
        }
        return std::make_unique<Document>(*this);
    }

    FailAt failAt = FailAt::Nothing;
    std::vector<std::string> calls;
};

using FailAt = ScriptedSpooler::FailAt;
using Calls = std::vector<std::string>;

// Two chunks of 3 and 5 bytes, which show up in the log as "write 3" and "write 5".
const std::vector<Bytes> twoChunks{Bytes(3, 'a'), Bytes(5, 'b')};

TEST(RawPrinter, PrintsAllChunksAsOneDocumentOfOnePage) {
    ScriptedSpooler spooler;
    const auto result = RawPrinter(spooler, "PRINTER_KAVRIN").printLines(twoChunks);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    // The printer name is also passed as the document name, as the open line shows.
    EXPECT_EQ(spooler.calls, (Calls{"open PRINTER_KAVRIN as PRINTER_KAVRIN", "startPage", "write 3",
                                    "write 5", "endPage", "end"}));
}

TEST(RawPrinter, OpensNothingForAnEmptyList) {
    ScriptedSpooler spooler;
    // An empty list returns false rather than an error and never opens a document.
    const auto result = RawPrinter(spooler, "PRINTER_KAVRIN").printLines({});
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(spooler.calls.empty());
}

TEST(RawPrinter, StopsAtTheFailedStepAndNeverPrintsHalfAReceipt) {
    struct Case {
        FailAt failAt;
        std::expected<bool, std::string> expected;
        Calls calls;
    };
    // Only the End case has no abandon, because end was already called. Every earlier failure
    // still logs endPage before abandon, and no write follows a failed one.
    const Case cases[] = {
        {FailAt::Open,
         std::unexpected("OpenPrint error, status: 0, error: 1801"),
         {"open PRINTER_KAVRIN as PRINTER_KAVRIN"}},
        {FailAt::StartPage,
         false,
         {"open PRINTER_KAVRIN as PRINTER_KAVRIN", "startPage", "endPage", "abandon"}},
        {FailAt::WriteRefused,
         false,
         {"open PRINTER_KAVRIN as PRINTER_KAVRIN", "startPage", "write 3", "endPage", "abandon"}},
        {FailAt::ShortWrite,
         std::unexpected("WritePrinter error, status: 1, error: 0"),
         {"open PRINTER_KAVRIN as PRINTER_KAVRIN", "startPage", "write 3", "endPage", "abandon"}},
        {FailAt::End,
         std::unexpected("EndDocPrinter error, status: 0, error: 5"),
         {"open PRINTER_KAVRIN as PRINTER_KAVRIN", "startPage", "write 3", "write 5", "endPage",
          "end"}},
    };
    for (const Case& c : cases) {
        // A fresh spooler for each case keeps the call logs from carrying over.
        ScriptedSpooler spooler;
        spooler.failAt = c.failAt;
        EXPECT_EQ(RawPrinter(spooler, "PRINTER_KAVRIN").printLines(twoChunks), c.expected);
        EXPECT_EQ(spooler.calls, c.calls);
    }
}

} // namespace
} // namespace pdv::core::print
