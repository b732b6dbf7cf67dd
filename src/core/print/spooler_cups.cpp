// The CUPS back end: one raw job per document on the named queue, through the CUPS server that
// libcups finds (CUPS_SERVER, the client configuration, or the local scheduler). The data leaves
// with the raw format, so the queue passes the ESC/POS bytes to the printer untouched.
//
// The error texts follow the spooler's steps: OpenPrint (creating the job), StartDocPrinter
// (starting its document), WritePrinter (sending bytes), EndDocPrinter (finishing it), each with
// CUPS's status and its last error text.
//
// libcups is loaded at the first print, not at start: with the libraries it brings (TLS,
// Kerberos, service discovery) it doubled the dynamic linking of a start that prints nothing.

#ifdef KAVRIN_HAVE_CUPS

#include "core/print/spooler_backends.h"
#include "core/sat/native_library.h"

#include <cups/cups.h>

namespace pdv::core::print {
namespace {

// The few functions of libcups the back end calls, looked up once.
struct CupsFunctions {
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
};

template <typename Function>
std::expected<void, std::string> lookUp(const NativeLibrary& library, const char* name,
                                        Function& function) {
    auto address = library.symbol(name);
    if (!address) {
        return std::unexpected(address.error());
    }
    function = reinterpret_cast<Function>(*address);
    return {};
}

std::expected<CupsFunctions, std::string> loadCups() {
    auto library = openNativeLibrary("libcups.so.2");
    if (!library) {
        return std::unexpected(library.error());
    }
    CupsFunctions cups;
    for (auto found : {lookUp(**library, "cupsLastErrorString", cups.lastErrorString),
                       lookUp(**library, "cupsWriteRequestData", cups.writeRequestData),
                       lookUp(**library, "cupsFinishDocument", cups.finishDocument),
                       lookUp(**library, "cupsCancelJob2", cups.cancelJob2),
                       lookUp(**library, "cupsCreateJob", cups.createJob),
                       lookUp(**library, "cupsStartDocument", cups.startDocument)}) {
        if (!found) {
            return std::unexpected(found.error());
        }
    }
    return cups; // the library stays loaded for the life of the process
}

// The functions, or why libcups could not be loaded; looked up at the first call only.
const std::expected<CupsFunctions, std::string>& cupsLibrary() {
    static const std::expected<CupsFunctions, std::string> loaded = loadCups();
    return loaded;
}

std::string errorText(const CupsFunctions& cups, std::string_view step, int status) {
    return std::string(step) + " error, status: " + std::to_string(status) +
           ", error: " + cups.lastErrorString();
}

class CupsDocument : public SpoolerDocument {
public:
    CupsDocument(const CupsFunctions& cups, std::string printer, int jobId)
        : cups_(cups), printer_(std::move(printer)), jobId_(jobId) {}

    ~CupsDocument() override {
        if (!ended_) {
            abandon();
        }
    }

    bool startPage() override { return true; }

    std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
        const http_status_t status = cups_.writeRequestData(
            CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(chunk.data()), chunk.size());
        if (status != HTTP_STATUS_CONTINUE) {
            return std::unexpected(errorText(cups_, "WritePrinter", status));
        }
        return true;
    }

    void endPage() override {}

    std::expected<void, std::string> end() override {
        ended_ = true;
        const ipp_status_t status = cups_.finishDocument(CUPS_HTTP_DEFAULT, printer_.c_str());
        if (status > IPP_STATUS_OK_CONFLICTING) {
            return std::unexpected(errorText(cups_, "EndDocPrinter", status));
        }
        return {};
    }

    // Finishing reads the server's answer to the open request; the job is then cancelled so
    // that a partial receipt never prints.
    void abandon() override {
        ended_ = true;
        cups_.finishDocument(CUPS_HTTP_DEFAULT, printer_.c_str());
        cups_.cancelJob2(CUPS_HTTP_DEFAULT, printer_.c_str(), jobId_, 0);
    }

private:
    const CupsFunctions& cups_;
    std::string printer_;
    int jobId_;
    bool ended_ = false;
};

class CupsSpooler : public Spooler {
public:
    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view documentName) override {
        const auto& library = cupsLibrary();
        if (!library) {
            return std::unexpected("OpenPrint error: libcups.so.2 could not be loaded: " +
                                   library.error());
        }
        const CupsFunctions& cups = *library;
        const std::string printer(printerName);
        const std::string title(documentName);
        const int jobId =
            cups.createJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
        if (jobId == 0) {
            return std::unexpected(errorText(cups, "OpenPrint", 0));
        }
        const http_status_t status = cups.startDocument(CUPS_HTTP_DEFAULT, printer.c_str(), jobId,
                                                        title.c_str(), CUPS_FORMAT_RAW, 1);
        if (status != HTTP_STATUS_CONTINUE) {
            std::string error = errorText(cups, "StartDocPrinter", status);
            cups.cancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), jobId, 0);
            return std::unexpected(std::move(error));
        }
        return std::make_unique<CupsDocument>(cups, printer, jobId);
    }
};

} // namespace

std::unique_ptr<Spooler> makeCupsSpooler() {
    return std::make_unique<CupsSpooler>();
}

} // namespace pdv::core::print

#endif
