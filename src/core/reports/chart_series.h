#pragma once

#include "core/models/sale.h"
#include "core/models/sale_per_professional.h"
#include "core/text/money_cents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The figures the report pictures draw. Each series is computed from the same records the
// report's table shows, to the cent, so a bar and its cell always agree.

// One professional's bar: services and products stacked, and the bar's total, which is the
// table's "Total de Vendas" cell (absent figures count as 0, as their cells show).
struct ProfessionalBar {
    std::string name;
    Cents services = 0;
    Cents products = 0;
    Cents total = 0;
    std::int64_t salesCount = 0;
    bool operator==(const ProfessionalBar&) const = default;
};
// The bars, largest total first; equal totals keep the order received.
std::vector<ProfessionalBar> professionalBars(const std::vector<SalePerProfessional>& rows);

// One hour of a day: the sales started in it (their "Data/Hora") and their totals. Cancelled
// sales ("DELETED") are left out.
struct HourColumn {
    int hour = 0; // 0..23
    std::int64_t count = 0;
    Cents amount = 0;
    bool operator==(const HourColumn&) const = default;
};
// Every hour from the first to the last hour with a sale, the quiet hours between included (with
// nothing); empty when no sale counts. Sales without a time are left out.
std::vector<HourColumn> hourColumns(const std::vector<Sale>& sales);

// One payment method's part of what a register took.
struct MethodShare {
    std::string name;
    Cents amount = 0;
    int percent = 0; // whole percents of the positive amounts, adding up to 100
    bool operator==(const MethodShare&) const = default;
};
struct MethodAmount {
    std::string name;
    std::optional<Cents> amount; // absent or unreadable: counts as 0
};
// The shares in the order given. Percents are rounded by the largest remainder so that they
// always add up to 100 (0 for every method when nothing positive was taken); an amount at or
// below 0 has 0%.
std::vector<MethodShare> methodShares(const std::vector<MethodAmount>& methods);

} // namespace pdv::core
