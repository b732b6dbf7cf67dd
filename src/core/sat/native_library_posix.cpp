/*
 * Loads the device library with dlopen and finds its exported C functions with dlsym. The handle
 * is kept in a shared PosixLibrary and is never passed to dlclose.
 */
#include "core/sat/native_library.h"

#include <dlfcn.h>

namespace pdv::core {

namespace {

class PosixLibrary : public NativeLibrary {
public:
    explicit PosixLibrary(void* handle) : handle_(handle) {}

    std::expected<void*, std::string> symbol(const std::string& name) const override {
        // Clearing any earlier error first lets the dlerror call after dlsym tell a failed lookup
        // apart from a symbol whose address is null.
        dlerror();
        void* address = dlsym(handle_, name.c_str());
        if (const char* error = dlerror()) {
            return std::unexpected(std::string(error));
        }
        if (address == nullptr) {
            return std::unexpected("símbolo " + name + " nulo");
        }
        return address;
    }

private:
    void* handle_; // never closed, see NativeLibrary
};

} // namespace

std::expected<std::shared_ptr<NativeLibrary>, std::string>
openNativeLibrary(const std::string& path) {
    // RTLD_NOW resolves every reference at load time, so a library with unresolved dependencies
    // fails here and not at a later call. RTLD_LOCAL keeps its symbols out of the lookup of
    // libraries loaded after it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        return std::unexpected(std::string(error ? error : "dlopen falhou"));
    }
    return std::make_shared<PosixLibrary>(handle);
}

} // namespace pdv::core
