#pragma once

#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::print {

// The number and text forms printed on the receipts.

// Reads a document's decimal text ("12", "12.5", "-3.00"; a point before the decimals, nothing
// else) as hundredths, rounding further decimals half to even. nullopt for anything else: an
// empty text, a comma, an exponent, "NaN", more than 15 integer digits.
std::optional<std::int64_t> readHundredths(std::string_view text);

// The Brazilian currency form: "R$", a no-break space, "." between thousands, "," and two
// decimals (123450 gives "R$ 1.234,50"; the printer text turns the no-break space into a space).
std::string moneyText(std::int64_t hundredths);

// The quantity form: at most two decimals, no grouping, a decimal comma, trailing zeros dropped
// (1.0000 gives "1", 1.5000 gives "1,5", 0.25 gives "0,25").
std::string quantityText(std::int64_t hundredths);

// "dd/MM/yyyy HH:mm:ss".
std::string printDateText(const DateTime& at);

// 14 digits as NN.NNN.NNN/NNNN-NN; any other text unchanged.
std::string cnpjMask(std::string_view text);

// 11 digits as (NN) NNNNN-NNNN; any other text unchanged.
std::string phoneMask(std::string_view text);

// The access key in groups of four characters separated by single spaces.
std::string accessKeyGroups(std::string_view key);

// "CPF do consumidor: " + CPF, else "CNPJ do consumidor: " + CNPJ, else
// "Nenhum CPF/CNPJ informado.". Empty texts count as absent; a number of 11 or 14 digits prints
// through the CPF or CNPJ mask, any other as held.
std::string consumerLine(std::string_view cpf, std::string_view cnpj);

} // namespace pdv::core::print
