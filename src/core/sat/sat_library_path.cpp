/*
 * Builds the path of a model's SAT device library and checks model names. satLibraryPath joins the
 * library folder, or the working directory's data/assets/dlls, with "SAT_<model>" and the
 * platform's extension. appendPart adds a separator only where one is needed.
 */
#include "core/sat/sat_library_path.h"

namespace pdv::core {

namespace {

void appendPart(std::string& path, std::string_view part, char separator) {
    // No separator goes after an empty path or one already ending in it. In Windows style a
    // trailing "/" also counts, so "C:/app/" joined with "data" gives "C:/app/data".
    if (!path.empty() && path.back() != separator && !(separator == '\\' && path.back() == '/')) {
        path += separator;
    }
    path += part;
}

} // namespace

std::string satLibraryPath(std::string_view model, std::string_view workingDirectory,
                           std::string_view libraryDir, PathStyle style) {
    const char separator = style == PathStyle::Windows ? '\\' : '/';
    std::string path;
    // A library folder that is set is used as it stands, without the data/assets/dlls parts.
    // Otherwise model "X1" with working directory "/opt/pdv" in Posix style gives
    // "/opt/pdv/data/assets/dlls/SAT_X1.so".
    if (!libraryDir.empty()) {
        path = libraryDir;
    } else {
        path = workingDirectory;
        appendPart(path, "data", separator);
        appendPart(path, "assets", separator);
        appendPart(path, "dlls", separator);
    }
    std::string file = "SAT_";
    file += model;
    file += style == PathStyle::Windows ? ".dll" : ".so";
    appendPart(path, file, separator);
    return path;
}

bool isSafeSatModel(std::string_view model) {
    if (model.empty()) {
        return false;
    }
    // The explicit ASCII ranges make the accepted set independent of the locale, which
    // std::isalnum is not.
    for (const char c : model) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace pdv::core
