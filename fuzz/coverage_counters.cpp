// Coverage for libFuzzer from code built by GCC. GCC's -fsanitize-coverage=trace-pc calls
// __sanitizer_cov_trace_pc at every edge; the fuzz targets are linked with
// -Wl,--wrap=__sanitizer_cov_trace_pc, so those calls land here (the libFuzzer runtime's own
// definition only refuses that form). Each call counts its call site in an array of the
// "__libfuzzer_extra_counters" section, which libFuzzer reads as coverage. The integer
// comparisons GCC traces with trace-cmp go to libFuzzer directly; libFuzzer has no use for the
// floating-point ones GCC also traces, so those end here.
#include <cstdint>

namespace {

constexpr std::uintptr_t kCounterBits = 16;

} // namespace

extern "C" {

__attribute__((section("__libfuzzer_extra_counters"), used))
std::uint8_t kavrinEdgeCounters[std::uintptr_t{1} << kCounterBits];

__attribute__((no_sanitize("address", "undefined"))) void __wrap___sanitizer_cov_trace_pc() {
    auto site = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    site ^= site >> 17;
    site *= std::uintptr_t{0x9E3779B97F4A7C15};
    ++kavrinEdgeCounters[site >> (sizeof(std::uintptr_t) * 8 - kCounterBits)];
}

void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

} // extern "C"
