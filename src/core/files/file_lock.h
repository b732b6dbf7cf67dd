#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace pdv::core {

// An exclusive lock on a lock file, held across processes (and between two holders in one
// process) until the object goes. Taking it waits for the holder to let go; the system lets go of
// a lock whose process ended. The lock file is created when missing and left in place.
class FileLock {
public:
    static std::expected<FileLock, std::string> acquire(const std::filesystem::path& lockFile);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}

    std::intptr_t handle_; // a file descriptor, or a Windows HANDLE; -1 once moved from
};

} // namespace pdv::core
