// The Windows print spooler back end: raw documents ("RAW" data type) written straight into a
// print queue with OpenPrinterW, StartDocPrinterW (level 1), StartPagePrinter, WritePrinter,
// EndPagePrinter, EndDocPrinter and ClosePrinter. Error texts carry the call's return value and
// GetLastError's code.

#include "core/print/spooler_backends.h"

#include <vector>
#include <windows.h>
#include <winspool.h>

namespace pdv::core::print {
namespace {

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// Reads GetLastError first, before anything else can touch it.
std::string errorText(std::string_view step, long long status) {
    const DWORD code = GetLastError();
    return std::string(step) + " error, status: " + std::to_string(status) +
           ", error: " + std::to_string(code);
}

class WindowsDocument : public SpoolerDocument {
public:
    explicit WindowsDocument(HANDLE printer) : printer_(printer) {}

    ~WindowsDocument() override {
        if (printer_ != nullptr) {
            abandon();
        }
    }

    bool startPage() override { return StartPagePrinter(printer_) != 0; }

    std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
        std::vector<std::uint8_t> buffer(chunk.begin(), chunk.end());
        DWORD written = 0;
        const BOOL status =
            WritePrinter(printer_, buffer.data(), static_cast<DWORD>(buffer.size()), &written);
        if (written != buffer.size()) {
            return std::unexpected(errorText("WritePrinter", status));
        }
        return status != 0;
    }

    void endPage() override { EndPagePrinter(printer_); }

    std::expected<void, std::string> end() override {
        const BOOL status = EndDocPrinter(printer_);
        std::expected<void, std::string> result;
        if (status == 0) {
            result = std::unexpected(errorText("EndDocPrinter", status));
        }
        ClosePrinter(printer_);
        printer_ = nullptr;
        return result;
    }

    // The spooler has no way to take back pages already written; deleting the job would need the
    // job id, so the document is ended and the handle released.
    void abandon() override {
        EndDocPrinter(printer_);
        ClosePrinter(printer_);
        printer_ = nullptr;
    }

private:
    HANDLE printer_;
};

class WindowsSpooler : public Spooler {
public:
    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view documentName) override {
        std::wstring name = wide(printerName);
        std::wstring docName = wide(documentName);
        std::wstring dataType = L"RAW";
        HANDLE printer = nullptr;
        const BOOL opened = OpenPrinterW(name.data(), &printer, nullptr);
        if (opened == 0) {
            return std::unexpected(errorText("OpenPrint", opened));
        }
        DOC_INFO_1W info{};
        info.pDocName = docName.data();
        info.pOutputFile = nullptr;
        info.pDatatype = dataType.data();
        const DWORD job = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
        if (job == 0) {
            std::string error = errorText("StartDocPrinter", job);
            ClosePrinter(printer);
            return std::unexpected(std::move(error));
        }
        return std::make_unique<WindowsDocument>(printer);
    }
};

} // namespace

std::unique_ptr<Spooler> makeWindowsSpooler() {
    return std::make_unique<WindowsSpooler>();
}

} // namespace pdv::core::print
