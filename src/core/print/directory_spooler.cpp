// The directory spooler: each document becomes a file of its raw bytes in one folder, with a
// text preview beside it. For demos, training and tests, where no printer is at hand.
//
//   <folder>/<queue>-0001.prn   the bytes exactly as a printer would receive them
//   <folder>/<queue>-0001.txt   what the receipt prints, as plain UTF-8 text
//
// The preview is written first and the byte file last, by renaming a finished ".part" file, so
// whoever watches for ".prn" files only ever sees whole documents.

#include "core/files/utf8_path.h"
#include "core/print/escpos_decoder.h"
#include "core/print/spooler_backends.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

namespace pdv::core::print {
namespace {

namespace fs = std::filesystem;

std::string fileSafe(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        out.push_back(safe ? c : '_');
    }
    return out.empty() ? std::string("job") : out;
}

// Creates the file for writing only when no file of that name exists. The path goes to the
// system as it is (wide on Windows), so a folder with accents in its name works there too.
std::FILE* createExclusively(const fs::path& file) {
#ifdef _WIN32
    return _wfopen(file.c_str(), L"wbx");
#else
    return std::fopen(file.c_str(), "wbx");
#endif
}

std::string errorText(std::string_view step, const std::string& detail) {
    return std::string(step) + " error, status: 0, error: " + detail;
}

// The largest number a document takes: eight digits.
constexpr int kHighestNumber = 99'999'999;

class DirectoryDocument : public SpoolerDocument {
public:
    DirectoryDocument(fs::path folder, std::string baseName)
        : folder_(std::move(folder)), baseName_(std::move(baseName)) {}

    bool startPage() override { return true; }

    std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
        bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
        return true;
    }

    void endPage() override {}

    std::expected<void, std::string> end() override {
        const std::string preview = renderPreview(decodeReceipt(bytes_));
        for (int attempt = 0; attempt < 10000; ++attempt) {
            const int number = nextNumber();
            if (number == 0) {
                break;
            }
            const fs::path stem = folder_ / (baseName_ + "-" + sequenceText(number));
            // Claiming the preview name exclusively reserves the number against other writers.
            std::FILE* claimed = createExclusively(fs::path(stem).concat(".txt"));
            if (claimed == nullptr) {
                if (errno == EEXIST) {
                    continue;
                }
                return std::unexpected(errorText("EndDocPrinter", std::strerror(errno)));
            }
            const bool previewWritten =
                std::fwrite(preview.data(), 1, preview.size(), claimed) == preview.size();
            const bool previewClosed = std::fclose(claimed) == 0;
            if (!previewWritten || !previewClosed) {
                return std::unexpected(
                    errorText("EndDocPrinter", "não foi possível gravar a prévia"));
            }
            return writeBytes(fs::path(stem).concat(".prn"));
        }
        return std::unexpected(errorText("EndDocPrinter", "nenhum nome livre na pasta"));
    }

    void abandon() override { bytes_.clear(); }

private:
    static std::string sequenceText(int number) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", number);
        return text;
    }

    // One past the highest number the folder holds for this queue, among the numbers a document
    // can take (1 to kHighestNumber); a name with another number is never counted, so a stray
    // file can never push the count past its end. When the highest number is taken, the lowest
    // free one. Zero when every number is taken.
    int nextNumber() const {
        std::set<int> used;
        std::error_code error;
        const std::string prefix = baseName_ + "-";
        for (const auto& entry : fs::directory_iterator(folder_, error)) {
            const std::string name = entry.path().stem().string();
            if (!name.starts_with(prefix)) {
                continue;
            }
            const std::string_view digits = std::string_view(name).substr(prefix.size());
            int number = 0;
            const auto [end, failure] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (failure == std::errc() && end == digits.data() + digits.size() && number >= 1 &&
                number <= kHighestNumber) {
                used.insert(number);
            }
        }
        if (used.empty() || *used.rbegin() < kHighestNumber) {
            return used.empty() ? 1 : *used.rbegin() + 1;
        }
        int candidate = 1;
        for (const int number : used) {
            if (number != candidate) {
                break;
            }
            ++candidate;
        }
        return candidate <= kHighestNumber ? candidate : 0;
    }

    std::expected<void, std::string> writeBytes(const fs::path& target) {
        const fs::path partial = fs::path(target).concat(".part");
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes_.data()),
                       static_cast<std::streamsize>(bytes_.size()));
            if (!file.flush()) {
                return std::unexpected(
                    errorText("EndDocPrinter", "não foi possível gravar " + utf8Text(partial)));
            }
        }
        std::error_code error;
        fs::rename(partial, target, error);
        if (error) {
            return std::unexpected(errorText("EndDocPrinter", error.message()));
        }
        return {};
    }

    fs::path folder_;
    std::string baseName_;
    std::vector<std::uint8_t> bytes_;
};

class DirectorySpooler : public Spooler {
public:
    explicit DirectorySpooler(fs::path folder) : folder_(std::move(folder)) {}

    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view) override {
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error || !fs::is_directory(folder_)) {
            return std::unexpected(errorText(
                "OpenPrint", error ? error.message() : utf8Text(folder_) + " não é uma pasta"));
        }
        return std::make_unique<DirectoryDocument>(folder_, fileSafe(printerName));
    }

private:
    fs::path folder_;
};

} // namespace

std::unique_ptr<Spooler> makeDirectorySpooler(std::filesystem::path folder) {
    return std::make_unique<DirectorySpooler>(std::move(folder));
}

} // namespace pdv::core::print
