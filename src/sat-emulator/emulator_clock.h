#pragma once

#include <cstdint>
#include <string>

namespace kavrin::satemu {

// The device's clock reading: the instant and its local calendar fields.
struct EmulatorClock {
    std::int64_t epochSeconds = 0;
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    std::string date() const;      // AAAAMMDD
    std::string time() const;      // HHMMSS
    std::string yearMonth() const; // AAMM
    std::string timeStamp() const; // AAAAMMDDHHMMSS
};

} // namespace kavrin::satemu
