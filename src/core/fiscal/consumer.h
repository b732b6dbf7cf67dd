#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::fiscal {

// The dest element of the CF-e and Cupom documents. By the length L of the customer document as
// held (punctuation included, absent counting 0): below 11, an empty CPF alone; 11 to 14, CPF with
// the document's digits and xNome with the name in upper case; 15 or more, the same with CNPJ.
Json consumerElement(const std::optional<std::string>& document,
                     const std::optional<std::string>& shortName);

// Upper case of a UTF-8 text: ASCII and the Latin-1 letters (ç -> Ç, ã -> Ã).
std::string upperCase(std::string_view text);

// The number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

} // namespace pdv::core::fiscal
