#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace pdv::core {

// Where the session store's text lives between runs.
class SessionStorage {
public:
    virtual ~SessionStorage() = default;
    // The stored text; nullopt when there is nothing stored yet.
    virtual std::optional<std::string> load() = 0;
    // Replaces the stored text whole; a failure leaves the previous text in place.
    virtual bool save(const std::string& text) = 0;
    // Moves an unreadable store out of the way, keeping it; returns where it went.
    virtual std::optional<std::string> setAside() = 0;
};

// The largest session file read; the store writes a few kilobytes.
inline constexpr std::size_t maximumSessionFileSize = 1024 * 1024;

// The store as a file: saved by writing a temporary file beside it, flushing it to the disk and
// renaming it over the old one, so a crash or a power cut leaves the old store or the new one.
// Only a regular file of at most maximumSessionFileSize is read: anything else (a folder, a FIFO,
// a huge file) loads as empty content, which the store sets aside.
class SessionFile : public SessionStorage {
public:
    explicit SessionFile(std::string path);

    std::optional<std::string> load() override;
    bool save(const std::string& text) override;
    std::optional<std::string> setAside() override;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace pdv::core
