#pragma once

#include <cstdint>
#include <string>

namespace pdv::core {

// Money as a whole number of cents: every line value and every total of a sale is one of these,
// so sums never gain or lose a fraction of a cent.
using Cents = std::int64_t;

// Rounding rule of every figure of a sale: half to even, on the exact decimal value. It is the
// rounding of ABNT NBR 5891, which the CF-e names with indRegra "A": the SAT device rounds each
// line's quantity × unit price this way, so the program's figures are the device's figures
// (0,350 kg × R$ 89,90 = 31,465 gives 31,46; 0,355 kg gives 31,9145, so 31,91).

// The decimal a double stands for (the shortest text that reads back as the same double: 89.9
// stands for 89.9, not for 89.900000000000005...), rounded half to even to `decimals` places
// (0..6), as a whole number of those places: decimalUnits(31.465, 2) == 3146,
// decimalUnits(0.355, 3) == 355. Not a number gives 0; values beyond ±10^15 units are held there.
std::int64_t decimalUnits(double value, int decimals);

// An amount in cents (decimalUnits(amount, 2)) and a quantity in thousandths (3 decimals: the
// grams of a weighed product).
Cents centsOf(double amount);
std::int64_t thousandthsOf(double quantity);

// numerator ÷ denominator rounded half to even; denominator above 0. Results beyond the range
// of the type are held at its ends.
std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator);

// numerator × factor ÷ denominator rounded half to even, without overflow in the product for the
// magnitudes of money (held at the type's ends beyond it).
std::int64_t scaleHalfEven(std::int64_t numerator, std::int64_t factor, std::int64_t denominator);

// The amount as the double nearest to it (3146 -> 31.46), for JSON bodies and the screens'
// double-based forms: its shortest text is the exact amount.
double amountOf(Cents cents);

// "31.46", "-0.05", "0.00": the amount with a point and two decimals, exactly.
std::string centsText(Cents cents);

// A quantity in thousandths with a point and four decimals, as fiscal documents write qCom:
// 350 -> "0.3500", 2000 -> "2.0000".
std::string quantityDocumentText(std::int64_t thousandths);

} // namespace pdv::core
