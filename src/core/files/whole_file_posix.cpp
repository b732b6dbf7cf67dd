/*
 * POSIX side of reading and replacing whole files. readWholeFile opens without blocking and checks
 * through fstat for a regular file within the limit. It then reads in blocks, checking the limit
 * again as data comes. replaceWholeFile writes a uniquely named sibling file, optionally flushes
 * it, and renames it over the target, so the target keeps the old content or shows the new one.
 * The folder flush makes the rename itself durable.
 */
#include "core/files/whole_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdv::core {

namespace {

std::string reasonOf(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take fewer bytes than asked, so the loop drops what was written and writes the
        // rest. EINTR is retried without losing data.
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolderOf(const std::filesystem::path& file) {
    // A name with no parent lives in the current folder, so "." is flushed.
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: some file systems cannot flush a folder
        ::close(fd);
    }
}

} // namespace

std::expected<std::optional<std::string>, std::string>
readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::optional<std::string>();
        }
        return std::unexpected(reasonOf("não foi possível abrir " + path.string(), errno));
    }
    struct stat status {};
    // The check uses fstat on the opened descriptor rather than the path, so the file checked is
    // the file read, even if the path changes in between.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::unexpected(path.string() + " não é um arquivo comum");
    }
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        ::close(fd);
        return std::unexpected(path.string() + " passa de " + std::to_string(maxBytes) + " bytes");
    }
    std::string content;
    char buffer[8192];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // EAGAIN can come from O_NONBLOCK, and it is retried like an interrupted read.
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return std::unexpected(reasonOf("não foi possível ler " + path.string(), error));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
        if (content.size() > maxBytes) { // grew while being read
            ::close(fd);
            return std::unexpected(path.string() + " passa de " + std::to_string(maxBytes) +
                                   " bytes");
        }
    }
    ::close(fd);
    return std::optional<std::string>(std::move(content));
}

namespace {

std::expected<void, std::string> replaceWholeFile(const std::filesystem::path& target,
                                                  std::string_view content, bool toDisk) {
    // The process id keeps two processes apart and the atomic counter keeps threads of one process
    // apart. O_EXCL makes open fail rather than reuse a name already taken.
    static std::atomic<unsigned> sequence{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return std::unexpected(reasonOf("não foi possível criar " + temporary.string(), errno));
    }
    bool written = writeAll(fd, content) && (!toDisk || ::fsync(fd) == 0);
    // errno is saved before close, which could overwrite it. A failed close also counts as a
    // failure, since it can report a failed write.
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return std::unexpected(reasonOf("não foi possível gravar " + temporary.string(), error));
    }
    // rename replaces the target in one step on the same file system, which is why the temporary
    // file sits beside the target.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return std::unexpected(reasonOf("não foi possível substituir " + target.string(), error));
    }
    if (toDisk)
        syncFolderOf(target);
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
