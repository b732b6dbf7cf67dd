#pragma once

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

// The store as a file: saved by writing a temporary file beside it and renaming it over the old
// one, so a crash mid-save never leaves a truncated store.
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
