#pragma once

#include <expected>
#include <memory>
#include <string>

namespace pdv::core {

// A native library loaded at run time by path (the SAT device library). Once loaded it stays
// loaded for the life of the process: a device library keeps its own state (the device link, the
// last sale) between calls, whoever holds the handle.
class NativeLibrary {
public:
    virtual ~NativeLibrary() = default;
    // The address of an exported C function, or the platform's lookup error.
    virtual std::expected<void*, std::string> symbol(const std::string& name) const = 0;
};

// Loads the library file at path (UTF-8). Fails with the platform's loader message.
std::expected<std::shared_ptr<NativeLibrary>, std::string>
openNativeLibrary(const std::string& path);

} // namespace pdv::core
