/*
 * Writes semicolon-separated CSV text. Fields are quoted only when needed, free text gets a
 * leading apostrophe when it starts with a formula character, amounts go through fixedCommaText
 * with two decimals, and a document starts with the UTF-8 byte order mark and ends every line with
 * CRLF.
 */
#include "core/reports/csv_text.h"

#include "core/text/number_text.h"

namespace pdv::core {

namespace {

bool needsQuotes(std::string_view text) {
    // A separator, a quote or a line break forces quotes, and so does a leading or trailing space
    // or tab.
    if (text.find_first_of(";\"\r\n") != std::string_view::npos)
        return true;
    return !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                             text.back() == '\t');
}

void appendLine(std::string& out, const CsvRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += ';';
        out += csvField(row[i]);
    }
    out += "\r\n";
}

} // namespace

std::string csvField(std::string_view text) {
    if (!needsQuotes(text))
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is doubled inside the quoted field, so a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvFreeText(std::string_view text) {
    // A text of one character is left alone, so a lone "-" stays as it is; longer text starting
    // with =, +, -, @, a tab or CR gets a leading apostrophe.
    if (text.size() > 1 &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string csvAmount(double amount) {
    const double cents = roundToCents(amount);
    // Rounding first makes a tiny negative such as -0.001 come out as zero, and that zero is
    // replaced with positive 0.0 so no minus sign is written.
    return fixedCommaText(cents == 0 ? 0.0 : cents, 2); // never "-0,00"
}

std::string csvDocument(const CsvRow& header, const std::vector<CsvRow>& rows) {
    // The byte order mark goes first, then the header line, then each row in order.
    std::string out(utf8ByteOrderMark);
    appendLine(out, header);
    for (const auto& row : rows)
        appendLine(out, row);
    return out;
}

} // namespace pdv::core
