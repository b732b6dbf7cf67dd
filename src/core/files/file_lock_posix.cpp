#include "core/files/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pdv::core {

std::expected<FileLock, std::string> FileLock::acquire(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return std::unexpected("não foi possível abrir " + lockFile.string() + ": " +
                               std::strerror(errno));
    }
    // flock locks belong to the open file: two opens conflict even inside one process.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return std::unexpected("não foi possível travar " + lockFile.string() + ": " + reason);
        }
    }
    return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileLock::~FileLock() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_)); // closing the descriptor lets go of the lock
    }
}

} // namespace pdv::core
