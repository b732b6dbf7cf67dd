// The CUPS back end: one raw job per document on the named queue, through the CUPS server that
// libcups finds (CUPS_SERVER, the client configuration, or the local scheduler). The data leaves
// with the raw format, so the queue passes the ESC/POS bytes to the printer untouched.
//
// The error texts follow the spooler's steps: OpenPrint (creating the job), StartDocPrinter
// (starting its document), WritePrinter (sending bytes), EndDocPrinter (finishing it), each with
// CUPS's status and its last error text.

#ifdef KAVRIN_HAVE_CUPS

#include "core/print/spooler_backends.h"

#include <cups/cups.h>

namespace pdv::core::print {
namespace {

std::string errorText(std::string_view step, int status) {
    return std::string(step) + " error, status: " + std::to_string(status) +
           ", error: " + cupsLastErrorString();
}

class CupsDocument : public SpoolerDocument {
public:
    CupsDocument(std::string printer, int jobId) : printer_(std::move(printer)), jobId_(jobId) {}

    ~CupsDocument() override {
        if (!ended_) {
            abandon();
        }
    }

    bool startPage() override { return true; }

    std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
        const http_status_t status = cupsWriteRequestData(
            CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(chunk.data()), chunk.size());
        if (status != HTTP_STATUS_CONTINUE) {
            return std::unexpected(errorText("WritePrinter", status));
        }
        return true;
    }

    void endPage() override {}

    std::expected<void, std::string> end() override {
        ended_ = true;
        const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer_.c_str());
        if (status > IPP_STATUS_OK_CONFLICTING) {
            return std::unexpected(errorText("EndDocPrinter", status));
        }
        return {};
    }

    // Finishing reads the server's answer to the open request; the job is then cancelled so
    // that a partial receipt never prints.
    void abandon() override {
        ended_ = true;
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer_.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer_.c_str(), jobId_, 0);
    }

private:
    std::string printer_;
    int jobId_;
    bool ended_ = false;
};

class CupsSpooler : public Spooler {
public:
    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view documentName) override {
        const std::string printer(printerName);
        const std::string title(documentName);
        const int jobId =
            cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
        if (jobId == 0) {
            return std::unexpected(errorText("OpenPrint", 0));
        }
        const http_status_t status = cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), jobId,
                                                       title.c_str(), CUPS_FORMAT_RAW, 1);
        if (status != HTTP_STATUS_CONTINUE) {
            std::string error = errorText("StartDocPrinter", status);
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), jobId, 0);
            return std::unexpected(std::move(error));
        }
        return std::make_unique<CupsDocument>(printer, jobId);
    }
};

} // namespace

std::unique_ptr<Spooler> makeCupsSpooler() {
    return std::make_unique<CupsSpooler>();
}

} // namespace pdv::core::print

#endif
