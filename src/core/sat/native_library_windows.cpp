/*
 * Loads the device library with LoadLibraryW and finds its exported C functions with
 * GetProcAddress. The UTF-8 path is first widened to UTF-16, so folder names outside ASCII reach
 * the loader intact. Failures carry the GetLastError code.
 */
#include "core/sat/native_library.h"

#include <windows.h>

namespace pdv::core {

namespace {

// Gives an empty string both for empty input and for input that is not valid UTF-8;
// openNativeLibrary reports either case as an invalid path.
std::wstring widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // This first call has no buffer and only measures the UTF-16 length. MB_ERR_INVALID_CHARS
    // makes a bad byte sequence fail instead of being replaced.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        wide.data(), size);
    return wide;
}

// Gives the label followed by the thread's last Windows error code, in the form "LoadLibraryW
// (erro <code>)".
std::string lastErrorText(const char* what) {
    return std::string(what) + " (erro " + std::to_string(GetLastError()) + ")";
}

class WindowsLibrary : public NativeLibrary {
public:
    explicit WindowsLibrary(HMODULE module) : module_(module) {}

    std::expected<void*, std::string> symbol(const std::string& name) const override {
        FARPROC address = GetProcAddress(module_, name.c_str());
        if (address == nullptr) {
            return std::unexpected(lastErrorText(("GetProcAddress " + name).c_str()));
        }
        return reinterpret_cast<void*>(address);
    }

private:
    HMODULE module_; // never freed, see NativeLibrary
};

} // namespace

std::expected<std::shared_ptr<NativeLibrary>, std::string>
openNativeLibrary(const std::string& path) {
    const std::wstring wide = widen(path);
    if (wide.empty()) {
        return std::unexpected(std::string("caminho inválido"));
    }
    // FreeLibrary is never called, so the module stays loaded for the whole process, as
    // NativeLibrary requires.
    HMODULE module = LoadLibraryW(wide.c_str());
    if (module == nullptr) {
        return std::unexpected(lastErrorText("LoadLibraryW"));
    }
    return std::make_shared<WindowsLibrary>(module);
}

} // namespace pdv::core
