#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// Reads a whole file of at most maxBytes. Nothing (nullopt) when there is no file; fails with a
// reason when the path is not a regular file (a folder, a FIFO, a device: nothing is read from it,
// and opening it never waits), is larger than maxBytes or cannot be read.
std::expected<std::optional<std::string>, std::string>
readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces a file whole: the content goes to a temporary file of this process beside it, is
// flushed to the disk, and the temporary file is renamed over the target (the folder is flushed
// too, where the system allows). After a crash or a power cut the target holds the old content or
// the new one, never a part. The temporary file is removed on failure.
std::expected<void, std::string> replaceFileDurably(const std::filesystem::path& target,
                                                    std::string_view content);

// The same replacement without the flushes to the disk: the target holds the old content or the
// new one for every reader and after the program is killed, but a power cut may leave the old
// one. For files written often on the user-interface thread, where a flush to a busy disk can
// take tens of milliseconds.
std::expected<void, std::string> replaceFileAtomically(const std::filesystem::path& target,
                                                       std::string_view content);

} // namespace pdv::core
