#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace pdv::core {

// Keeps copies of the fiscal documents as files in the application-data folder.
class IoService {
public:
    explicit IoService(std::filesystem::path applicationDataDir);

    // Writes the text (UTF-8) into the named file of the folder, replacing any earlier content,
    // and gives the file's path. The name must be a plain file name. The folder is created when
    // missing. The content reaches the file whole or not at all.
    std::expected<std::filesystem::path, std::string> write(std::string_view fileName,
                                                            std::string_view text) const;

    const std::filesystem::path& localPath() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A plain file name: not empty, not "." or "..", without "/", "\\", ":" or NUL.
bool isPlainFileName(std::string_view name);

// The copy of the document sent to the device for a sale, and of its cancel CF-e.
std::string saleCfeFileName(std::int64_t saleId);
std::string cancelSaleCfeFileName(std::int64_t saleId);

} // namespace pdv::core
