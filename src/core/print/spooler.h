#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pdv::core::print {

// One raw document open on a print queue. Its destructor releases the printer; a document that
// was not ended is abandoned (the queue gets nothing of it where the back end allows).
class SpoolerDocument {
public:
    virtual ~SpoolerDocument() = default;

    virtual bool startPage() = 0;
    // Writes one chunk: true when the queue took it all; an error text (the back end's
    // "WritePrinter error, ..." form) when fewer bytes were taken than sent.
    virtual std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) = 0;
    virtual void endPage() = 0;
    // Ends the document (it is queued for printing) and releases the printer; an error text when
    // the queue did not take the document.
    virtual std::expected<void, std::string> end() = 0;
    // Ends the document without printing it, when a write failed.
    virtual void abandon() = 0;
};

// A print spooler that takes raw bytes (ESC/POS) for a named queue, with no driver rendering.
class Spooler {
public:
    virtual ~Spooler() = default;

    // Opens the queue `printerName` and starts one raw document named `documentName`. Fails with
    // "OpenPrint error, status: ..., error: ..." when the queue cannot be opened and
    // "StartDocPrinter error, status: ..., error: ..." when it refuses the document.
    virtual std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view documentName) = 0;
};

// The spooler for a kind: "windows" (the Windows print spooler, on Windows only), "cups"
// (the CUPS server libcups finds: CUPS_SERVER, the client configuration, or the local one) or
// "directory" (each job written as a file in `folder`, with a text preview beside it). An error
// text for an unknown kind, a kind this build lacks, or a directory kind without a folder.
std::expected<std::unique_ptr<Spooler>, std::string> makeSpooler(std::string_view kind,
                                                                 std::string_view folder);

// The default kind of the platform: "windows" on Windows, "cups" elsewhere.
std::string_view defaultSpoolerKind();

} // namespace pdv::core::print
