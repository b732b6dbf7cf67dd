/*
 * Helpers shared by the fuzz targets: a view of libFuzzer's input bytes as text, and a check that
 * reports where it failed and aborts the run when the code under test breaks a promise.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kavrin::fuzz {

// The view is made from the pointer and size, so zero bytes stay inside it. It is valid only while
// libFuzzer's buffer is.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: reported and aborted, so libFuzzer keeps the input.
#define KAVRIN_FUZZ_CHECK(condition)                                                               \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

} // namespace kavrin::fuzz
