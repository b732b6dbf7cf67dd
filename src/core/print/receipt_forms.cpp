/*
 * Turns the fields of a fiscal document into receipt text: decimal strings are read into integer
 * hundredths, which print as money or quantity, and digit runs are masked as CNPJ, phone or access
 * key. Each mask returns its input unchanged when the digit count does not fit.
 */
#include "core/print/receipt_forms.h"

#include "core/text/date_text.h"
#include "core/text/money_text.h"
#include "core/text/tax_id.h"

#include <cstdio>

namespace pdv::core::print {
namespace {

// Keeps only ASCII digits, so an already punctuated "12.345.678/0001-90" yields the same 14 digits
// as the bare number.
std::string digitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<std::int64_t> readHundredths(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Rejects a lone sign or ".", and caps the whole part at 15 digits so that, times 100, it
    // stays below the int64 limit. "-.5" passes with an empty whole part and reads as -50.
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction) ||
        whole.size() > 15) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
    }
    // Two fraction digits are always appended, padded with zeros: "12.5" gives 1250 and "12."
    // gives 1200.
    for (std::size_t i = 0; i < 2; ++i) {
        value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    }
    // Digits past the second decide the rounding. "12.345" is exactly half and 1234 is even, so it
    // stays. "12.355" gives odd 1235, which is raised to 1236. "12.3451" is over half and becomes
    // 1235.
    if (fraction.size() > 2) {
        const std::string_view rest = fraction.substr(2);
        const bool overHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                      std::string_view::npos);
        const bool exactlyHalf =
            rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
        if (overHalf || (exactlyHalf && value % 2 == 1)) {
            ++value;
        }
    }
    return negative ? -value : value;
}

std::string moneyText(std::int64_t hundredths) {
    // Hundredths are exact in a double divided back by 100 as far as two decimals go.
    return pdv::core::moneyText(static_cast<double>(hundredths) / 100.0);
}

std::string quantityText(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    std::string out = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    // A cent digit is dropped only when it is a trailing zero: 150 gives "1,5", 105 gives "1,05"
    // and 100 gives "1".
    if (cents != 0) {
        out.push_back(',');
        out.push_back(static_cast<char>('0' + cents / 10));
        if (cents % 10 != 0) {
            out.push_back(static_cast<char>('0' + cents % 10));
        }
    }
    return out;
}

std::string printDateText(const DateTime& at) {
    return formatDateTime(at, "dd/MM/yyyy HH:mm:ss");
}

std::string cnpjMask(std::string_view text) {
    const std::string d = digitsOf(text);
    if (d.size() != 14) {
        return std::string(text);
    }
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
           "-" + d.substr(12, 2);
}

std::string phoneMask(std::string_view text) {
    const std::string d = digitsOf(text);
    if (d.size() != 11) {
        return std::string(text);
    }
    return "(" + d.substr(0, 2) + ") " + d.substr(2, 5) + "-" + d.substr(7, 4);
}

std::string accessKeyGroups(std::string_view key) {
    std::string out;
    // One separator per four characters is enough room; a key whose length is not a multiple of
    // four ends with a shorter group.
    out.reserve(key.size() + key.size() / 4);
    for (std::size_t i = 0; i < key.size(); i += 4) {
        if (i != 0) {
            out.push_back(' ');
        }
        out.append(key.substr(i, 4));
    }
    return out;
}

std::string consumerLine(std::string_view cpf, std::string_view cnpj) {
    // A CPF is chosen over a CNPJ when both are given.
    if (!cpf.empty()) {
        return "CPF do consumidor: " + taxIdText(cpf);
    }
    if (!cnpj.empty()) {
        return "CNPJ do consumidor: " + taxIdText(cnpj);
    }
    return "Nenhum CPF/CNPJ informado.";
}

} // namespace pdv::core::print
