#pragma once

#include <string>

// Where the tests and benchmarks find their fixture files and the programs this build made. The
// two absolute paths live in one small source generated per build folder (see
// kavrin_build_paths_library in cmake/KavrinTargets.cmake), not in every test's compile line, so
// the tests' objects are the same in every checkout and a fresh clone finds them in the compiler
// cache.
namespace kavrin::build_paths {

const std::string& fixturesDir();
const std::string& binaryDir();

} // namespace kavrin::build_paths

#define KAVRIN_FIXTURES_DIR (::kavrin::build_paths::fixturesDir())
#define KAVRIN_BINARY_DIR (::kavrin::build_paths::binaryDir())
