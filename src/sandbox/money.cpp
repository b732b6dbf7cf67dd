/*
 * Formats amounts and quantities as fixed-point text. Adding 0.0 turns a negative zero into a
 * positive one, so -0.004 prints as 0.00, not -0.00.
 */
#include "sandbox/money.h"

#include <cstdio>

namespace pdv::sandbox {

std::string moneyText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", roundCents(value) + 0.0);
    return buffer;
}

std::string quantityText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::round(value * 1000.0) / 1000.0 + 0.0);
    return buffer;
}

} // namespace pdv::sandbox
