/*
 * Draws session numbers from an injected uniform source: r = 0.5 gives floor(45000) + 10000 =
 * 55000, r = 1.0 reaches 90000 and is capped to 99999, and NaN or infinity gives 10000.
 */
#include "core/sat/session_number.h"

#include <algorithm>
#include <cmath>

namespace pdv::core {

StandardRandomSource::StandardRandomSource() : engine_(std::random_device{}()) {}

double StandardRandomSource::nextUnit() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

int drawSessionNumber(RandomSource& random) {
    const double r = random.nextUnit();
    int offset =
        std::isfinite(r) ? static_cast<int>(std::floor(std::clamp(r, 0.0, 1.0) * 90000)) : 0;
    if (offset > 89999) {
        offset = 89999;
    }
    return offset + 10000;
}

} // namespace pdv::core
