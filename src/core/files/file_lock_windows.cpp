/*
 * Windows side of FileLock: a byte-range lock over the lock file, held by an open handle until
 * that handle is closed.
 */
#include "core/files/file_lock.h"

#include <windows.h>

namespace pdv::core {

std::expected<FileLock, std::string> FileLock::acquire(const std::filesystem::path& lockFile) {
    // Sharing read, write and delete lets every other process open the same file and wait on its
    // lock, instead of failing to open it.
    HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::unexpected("não foi possível abrir " + lockFile.string() + ": erro " +
                               std::to_string(GetLastError()));
    }
    OVERLAPPED whole{};
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits for the holder. The zeroed OVERLAPPED
    // starts the range at offset 0, and the two MAXDWORD words give the largest length.
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return std::unexpected("não foi possível travar " + lockFile.string() + ": erro " +
                               std::to_string(error));
    }
    return FileLock(reinterpret_cast<std::intptr_t>(file));
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileLock::~FileLock() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_)); // closing the handle lets go of the lock
    }
}

} // namespace pdv::core
