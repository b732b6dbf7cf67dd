#pragma once

#include <random>

namespace pdv::core {

// A source of pseudo-random numbers, uniform in [0, 1). Injected so that session numbers are
// deterministic in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double nextUnit() = 0;
};

// The standard generator, seeded once from the system's entropy.
class StandardRandomSource : public RandomSource {
public:
    StandardRandomSource();
    double nextUnit() override;

private:
    std::mt19937_64 engine_;
};

// A device session number: the whole part of r × 90000, plus 10000, so 10000 to 99999. A source
// that strays outside [0, 1) is held to that range.
int drawSessionNumber(RandomSource& random);

} // namespace pdv::core
