#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// The application-data folder where the fiscal documents are kept, as plain named text files.
// Names are plain file names (no folder parts). Every failure is a clear text, never a crash.
class FiscalFolder {
public:
    virtual ~FiscalFolder() = default;

    // Writes the whole text, replacing any earlier content; the file is whole or absent.
    virtual std::expected<void, std::string> write(std::string_view name,
                                                   std::string_view text) = 0;
    virtual std::expected<std::string, std::string> read(std::string_view name) const = 0;
    // The names of the files in the folder; an absent folder holds none.
    virtual std::expected<std::vector<std::string>, std::string> names() const = 0;
    // Removes the file; a file that is not there is no failure.
    virtual std::expected<void, std::string> remove(std::string_view name) = 0;
};

// The folder on disk (writes through IoService: a temporary file renamed over the old one).
class DiskFiscalFolder final : public FiscalFolder {
public:
    explicit DiskFiscalFolder(std::filesystem::path dir);

    std::expected<void, std::string> write(std::string_view name, std::string_view text) override;
    std::expected<std::string, std::string> read(std::string_view name) const override;
    std::expected<std::vector<std::string>, std::string> names() const override;
    std::expected<void, std::string> remove(std::string_view name) override;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace pdv::core
