/*
 * Windows side of reading and replacing whole files. Reading uses std::filesystem and streams; the
 * replacement uses Win32 calls. Error texts come from GetLastError, so each text is built before a
 * later call can change it.
 */
#include "core/files/whole_file.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>
#include <windows.h>

namespace pdv::core {

namespace {

std::string reasonOf(const std::string& what) {
    return what + ": erro " + std::to_string(GetLastError());
}

} // namespace

std::expected<std::optional<std::string>, std::string>
readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before `error`, so a missing file gives nothing rather than a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::optional<std::string>();
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return std::unexpected(path.string() + " não é um arquivo comum");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) {
        return std::unexpected(path.string() + " passa de " + std::to_string(maxBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::unexpected("não foi possível ler " + path.string());
    }
    // Asks for one byte more than allowed. With maxBytes 100, getting 101 bytes means the file
    // grew after its size was checked.
    std::string content(maxBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > maxBytes) {
        return std::unexpected(path.string() + " passa de " + std::to_string(maxBytes) + " bytes");
    }
    return std::optional<std::string>(std::move(content));
}

namespace {

std::expected<void, std::string> replaceWholeFile(const std::filesystem::path& target,
                                                  std::string_view content, bool toDisk) {
    static std::atomic<unsigned> sequence{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++sequence);
    // Share mode 0 keeps other openers out while the temporary file is written. CREATE_NEW fails
    // rather than reuse an existing name.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::unexpected(reasonOf("não foi possível criar " + temporary.string()));
    }
    bool written = true;
    while (written && !content.empty()) {
        DWORD done = 0;
        // WriteFile takes a DWORD count, so the content goes in pieces of at most 2^30 bytes: 3
        // GiB takes at least three calls.
        const DWORD chunk =
            content.size() > 1u << 30 ? DWORD{1u << 30} : static_cast<DWORD>(content.size());
        written = WriteFile(file, content.data(), chunk, &done, nullptr) != 0;
        // Only the bytes reported as done are dropped, so a short write continues where it
        // stopped.
        content.remove_prefix(done);
    }
    written = written && (!toDisk || FlushFileBuffers(file) != 0);
    // Built before CloseHandle, which could change the last error.
    const std::string failure =
        written ? std::string() : reasonOf("não foi possível gravar " + temporary.string());
    CloseHandle(file);
    if (!written) {
        DeleteFileW(temporary.c_str());
        return std::unexpected(failure);
    }
    const DWORD flags =
        MOVEFILE_REPLACE_EXISTING | (toDisk ? DWORD{MOVEFILE_WRITE_THROUGH} : DWORD{0});
    if (!MoveFileExW(temporary.c_str(), target.c_str(), flags)) {
        const std::string reason = reasonOf("não foi possível substituir " + target.string());
        DeleteFileW(temporary.c_str());
        return std::unexpected(reason);
    }
    return {};
}

} // namespace

std::expected<void, std::string> replaceFileDurably(const std::filesystem::path& target,
                                                    std::string_view content) {
    return replaceWholeFile(target, content, true);
}

std::expected<void, std::string> replaceFileAtomically(const std::filesystem::path& target,
                                                       std::string_view content) {
    return replaceWholeFile(target, content, false);
}

} // namespace pdv::core
