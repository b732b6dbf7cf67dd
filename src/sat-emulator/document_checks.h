#pragma once

#include "emulator_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kavrin::satemu {

// A refusal found while checking a document: the reply code, the alert and the message.
struct Refusal {
    std::string_view code;
    std::string_view alert;
    std::string message;
};

// The deepest nesting of elements the device takes. A CF-e nests seven levels; nothing deeper is
// read, and so nothing deeper is ever copied into an authorised CF-e.
inline constexpr std::size_t maximumDocumentDepth = 32;

// Parses a document; a refusal with the given content code when it is not UTF-8, holds a
// character XML does not allow (as it is or as a reference), is not well-formed XML, has other
// than one root element or nests deeper than maximumDocumentDepth.
std::optional<Refusal> parseDocument(pugi::xml_document& document, std::string_view text,
                                     std::string_view invalidContentCode);

// The link between the commercial application and the device: ide/CNPJ must be the software
// house the device was linked to, and ide/signAC its signature.
std::optional<Refusal> checkApplicationLink(const EmulatorSettings& settings,
                                            const pugi::xml_node& ide,
                                            std::string_view refusalCode);

// True when the text is only decimal digits, from `minimum` to `maximum` of them.
bool isDigits(std::string_view text, std::size_t minimum, std::size_t maximum);

// A decimal of the layout's form (no sign, no exponent, no spaces): 1 to `integerDigits` digits,
// then optionally a point and 1 to `decimals` digits. Its value in units of 10^-decimals
// ("12.5" with 2 decimals is 1250); nothing for any other text.
std::optional<std::int64_t> readFixed(std::string_view text, std::size_t integerDigits,
                                      std::size_t decimals);

// The text of a child element, trimmed of surrounding spaces.
std::string childText(const pugi::xml_node& node, const char* name);

} // namespace kavrin::satemu
