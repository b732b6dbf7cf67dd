/*
 * DiskFiscalFolder carries out the fiscal folder's operations on one directory. Writes go through
 * IoService; reads and removes accept only names that pass isPlainFileName and resolve them under
 * the directory. The listing gives regular files only. Every failure comes back as a message in
 * std::expected rather than an exception, and names pass through u8string both ways so they are
 * handled as UTF-8.
 */
#include "core/sat/fiscal_folder.h"

#include "core/sat/io_service.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace pdv::core {

namespace {

std::filesystem::path fileIn(const std::filesystem::path& dir, std::string_view name) {
    // The name's bytes are taken as UTF-8 through u8string, so non-ASCII names do not depend on
    // the locale's narrow encoding.
    return dir / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string invalidName(std::string_view name) {
    return "Nome de arquivo inválido: " + std::string(name);
}

} // namespace

DiskFiscalFolder::DiskFiscalFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::expected<void, std::string> DiskFiscalFolder::write(std::string_view name,
                                                         std::string_view text) {
    auto written = IoService(dir_).write(name, text);
    if (!written) {
        return std::unexpected(written.error());
    }
    return {};
}

std::expected<std::string, std::string> DiskFiscalFolder::read(std::string_view name) const {
    if (!isPlainFileName(name)) {
        return std::unexpected(invalidName(name));
    }
    const std::filesystem::path file = fileIn(dir_, name);
    // Binary mode returns the bytes unchanged, with no newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::unexpected("Não foi possível ler o arquivo " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a badbit on the input counts as a read failure; an empty file gives empty text.
    if (in.bad()) {
        return std::unexpected("Não foi possível ler o arquivo " + file.string());
    }
    return text.str();
}

std::expected<std::vector<std::string>, std::string> DiskFiscalFolder::names() const {
    std::vector<std::string> found;
    std::error_code error;
    // A directory that does not exist yet gives an empty list, not an error.
    if (!std::filesystem::exists(dir_, error)) {
        if (error) {
            return std::unexpected("Não foi possível abrir a pasta " + dir_.string() + ": " +
                                   error.message());
        }
        return found;
    }
    std::filesystem::directory_iterator it(dir_, error);
    if (error) {
        return std::unexpected("Não foi possível abrir a pasta " + dir_.string() + ": " +
                               error.message());
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        // An entry whose type cannot be read is skipped, not reported.
        if (it->is_regular_file(ignored)) {
            const std::u8string name = it->path().filename().u8string();
            found.emplace_back(name.begin(), name.end());
        }
    }
    // A failure while iterating is reported after the loop, and the names gathered so far are
    // discarded.
    if (error) {
        return std::unexpected("Não foi possível ler a pasta " + dir_.string() + ": " +
                               error.message());
    }
    return found;
}

std::expected<void, std::string> DiskFiscalFolder::remove(std::string_view name) {
    if (!isPlainFileName(name)) {
        return std::unexpected(invalidName(name));
    }
    std::error_code error;
    // Removing a file that does not exist reports no error, so removing an absent pending mark
    // succeeds.
    std::filesystem::remove(fileIn(dir_, name), error);
    if (error) {
        return std::unexpected("Não foi possível apagar o arquivo " + fileIn(dir_, name).string() +
                               ": " + error.message());
    }
    return {};
}

} // namespace pdv::core
