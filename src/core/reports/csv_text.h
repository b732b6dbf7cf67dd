#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// The CSV files the lists export ("Exportar CSV"), written so that a spreadsheet set to Brazilian
// Portuguese opens them as they are: UTF-8 with a byte-order mark, ";" between fields, "," as the
// decimal mark, lines ended by CR LF.

// The byte-order mark the file starts with (U+FEFF in UTF-8).
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

using CsvRow = std::vector<std::string>;

// One field as written: in double quotes, inner quotes doubled, when it holds ";", a quote, a line
// break or blanks at either end; as it is otherwise.
std::string csvField(std::string_view text);

// A free text (a customer's or operator's name, a description) made safe for a spreadsheet: a text
// of two characters or more starting with "=", "+", "-", "@", a tab or a carriage return would be
// read as a formula, so it gets a leading apostrophe, which the spreadsheet shows as text (a lone
// "-" stays as it is). Figures are not passed here.
std::string csvFreeText(std::string_view text);

// An amount with "," before exactly two decimals and no thousands separator, so the spreadsheet
// reads it as a number: 1234.5 -> "1234,50", -3 -> "-3,00".
std::string csvAmount(double amount);

// The whole file: the mark, the header line and one line per row.
std::string csvDocument(const CsvRow& header, const std::vector<CsvRow>& rows);

} // namespace pdv::core
