/*
 * Formats the clock's calendar fields as fixed-width digit strings; timeStamp is date followed by
 * time.
 */
#include "emulator_clock.h"

#include <cstdio>

namespace kavrin::satemu {

std::string EmulatorClock::date() const {
    char text[16];
    // The modulo keeps each field within its width, so the text never outgrows the buffer.
    std::snprintf(text, sizeof text, "%04d%02d%02d", year % 10000, month % 100, day % 100);
    return text;
}

std::string EmulatorClock::time() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", hour % 100, minute % 100, second % 100);
    return text;
}

std::string EmulatorClock::yearMonth() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d", year % 100, month % 100);
    return text;
}

std::string EmulatorClock::timeStamp() const {
    return date() + time();
}

} // namespace kavrin::satemu
