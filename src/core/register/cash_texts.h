#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::cashier {

// The text forms of the cash register's screens (the register's position, its details, its
// entries, its sales and the registers list).

// The first run of two digits, ":" and two digits in the text (the HH:mm of a backend date-time
// such as "2024-03-05T18:40:00"); empty when there is none.
std::string hourOf(std::string_view text);

// "dd/MM/yyyy" of the first "yyyy-MM-dd" in the text: the date as the backend wrote it, never moved
// to another time zone; empty when there is none.
std::string dateOf(std::string_view text);

// "dd/MM/yyyy HH:mm" of a backend date-time text, each half empty when the text lacks it.
std::string dateAndHourOf(std::string_view text);

// A category name for the expense list: unchanged with 38 characters or fewer, otherwise its first
// 38 characters followed by "...". Characters, not bytes, are counted.
std::string truncateString(std::string_view text);

// A number the backend wrote as text ("150.00", "289.9", " 12 "): plain decimal notation with a
// point, an optional sign and exponent. nullopt for anything else (empty, "null", a comma, NaN).
std::optional<double> readNumberText(std::string_view text);
// The same for a text that may be absent.
std::optional<double> numberOf(const std::optional<std::string>& text);

// An amount held in a JSON value: a number as it is, a text read by readNumberText; nullopt
// otherwise.
std::optional<double> jsonAmount(const Json& value);

// The Brazilian currency form with an empty symbol: a no-break space, then "." between thousands,
// "," and two decimals (1234.5 gives "\u00A01.234,50").
std::string amountText(double amount);

// "R$" and the Amount ("R$\u00A01.234,50", shown R$ 1.234,50); "R$-" when there is no number.
std::string prefixedText(std::optional<double> amount);

// "R$ " and the Amount (a space and a no-break space); "R$ -" when there is no number.
std::string spacedText(std::optional<double> amount);

// An entry's value as the entries list shows it: the Prefixed form, as every other amount
// ("R$\u00A050,00"). The shortest number with a point ("R$50.0", "R$1234.5") reads wrongly in
// pt_BR, where the point groups thousands.
std::string entryValueText(double amount);

// An access key in groups of four characters separated by spaces, as the receipts print it.
std::string accessKeyText(std::string_view key);

// What the amount fields of the cash dialogs hold, read back: nullopt when the text is empty or
// not one decimal number.
std::optional<double> readTypedAmount(std::string_view text);

// The deposit typed in the closing dialog: an empty field is 0; a text that is not a number is
// refused (nullopt), so a register is never closed with a deposit the operator did not type.
std::optional<double> readDeposit(std::string_view text);

} // namespace pdv::core::cashier
