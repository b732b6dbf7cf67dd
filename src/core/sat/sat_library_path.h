#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

enum class PathStyle { Posix, Windows };

#ifdef _WIN32
inline constexpr PathStyle nativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle nativePathStyle = PathStyle::Posix;
#endif

// Where the device library of a model lives: the given library folder when one is set, otherwise
// the working directory's data/assets/dlls; the file is "SAT_" + model + ".dll" (Windows, parts
// joined with "\") or ".so" (elsewhere, joined with "/").
std::string satLibraryPath(std::string_view model, std::string_view workingDirectory,
                           std::string_view libraryDir, PathStyle style = nativePathStyle);

// A model name may only be letters, digits, "-" and "_": it comes from the backend and becomes
// part of a file path.
bool isSafeSatModel(std::string_view model);

} // namespace pdv::core
