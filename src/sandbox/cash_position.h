#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdv::sandbox {

// What a register took per payment method (net of change given).
struct MethodTotal {
    std::int64_t methodId = 0;
    std::string name;
    double total = 0;
    int count = 0;
};

struct PositionInputs {
    double startAmount = 0;
    std::vector<MethodTotal> payments;
    double expenses = 0;    // "outgoing"
    double withdrawals = 0; // "pickup"
    double topUps = 0;      // "complement"
};

struct PositionFigures {
    double salesTotal = 0; // the sum of the payment rows
    double closing = 0;    // start + sales + top-ups - withdrawals - expenses
};

PositionFigures computePosition(const PositionInputs& inputs);

} // namespace pdv::sandbox
