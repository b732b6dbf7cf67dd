#pragma once

#include "core/print/spooler.h"

#include <filesystem>
#include <memory>

namespace pdv::core::print {

// The back ends behind makeSpooler. Each is built only where its platform is (see the suffixes
// of their source files).
std::unique_ptr<Spooler> makeWindowsSpooler();
std::unique_ptr<Spooler> makeCupsSpooler();
std::unique_ptr<Spooler> makeDirectorySpooler(std::filesystem::path folder);

} // namespace pdv::core::print
