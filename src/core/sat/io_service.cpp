/*
 * Writes copies of fiscal documents into one application-data folder, and builds the names of a
 * sale's copy and its cancel copy. write checks the name with isPlainFileName, creates the folder,
 * writes the text to "<name>.tmp" and renames that file over the target. A reader therefore sees
 * the old file or the new one, never a half-written one. Each failure comes back as a Portuguese
 * message with the path and, where the filesystem gave one, its error text.
 */
#include "core/sat/io_service.h"

#include "core/log.h"

#include <fstream>
#include <system_error>

namespace pdv::core {

// Refusing "/", "\\" and ":" keeps the joined path inside dir_. Refusing "." and ".." stops the
// name from meaning the folder itself or its parent.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

IoService::IoService(std::filesystem::path applicationDataDir)
    : dir_(std::move(applicationDataDir)) {}

std::expected<std::filesystem::path, std::string> IoService::write(std::string_view fileName,
                                                                   std::string_view text) const {
    if (!isPlainFileName(fileName)) {
        return std::unexpected("Nome de arquivo inválido: " + std::string(fileName));
    }
    // Going through u8string makes the path take the name's bytes as UTF-8 rather than as the
    // local code page.
    const std::filesystem::path target =
        dir_ / std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
    logLine("fiscal", "Gravando " + target.string());
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    if (error) {
        return std::unexpected("Não foi possível criar a pasta " + dir_.string() + ": " +
                               error.message());
    }
    // The temporary file sits beside the target, so the rename stays within one folder; for
    // example "sale_7_cfe.xml" is first written as "sale_7_cfe.xml.tmp".
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        // close flushes first, so testing the stream after it also catches a failed flush; the
        // partial temporary file is then removed.
        if (!out) {
            std::filesystem::remove(temporary, error);
            return std::unexpected("Não foi possível gravar o arquivo " + target.string());
        }
    }
    // rename replaces an existing target; when it fails, the temporary file is removed and the old
    // target is left as it was.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return std::unexpected("Não foi possível gravar o arquivo " + target.string() + ": " +
                               error.message());
    }
    return target;
}

// For example, saleId 42 gives "sale_42_cfe.xml"; a negative id keeps its minus sign, which
// isPlainFileName accepts.
std::string saleCfeFileName(std::int64_t saleId) {
    return "sale_" + std::to_string(saleId) + "_cfe.xml";
}

std::string cancelSaleCfeFileName(std::int64_t saleId) {
    return "cancel_sale_" + std::to_string(saleId) + "_cfe.xml";
}

} // namespace pdv::core
