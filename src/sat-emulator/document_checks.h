#pragma once

#include "emulator_settings.h"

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

// Parses a document; a refusal with the given content code when it is not well-formed XML.
std::optional<Refusal> parseDocument(pugi::xml_document& document, std::string_view text,
                                     std::string_view invalidContentCode);

// The link between the commercial application and the device: ide/CNPJ must be the software
// house the device was linked to, and ide/signAC its signature.
std::optional<Refusal> checkApplicationLink(const EmulatorSettings& settings,
                                            const pugi::xml_node& ide,
                                            std::string_view refusalCode);

// The text of a child element, trimmed of surrounding spaces.
std::string childText(const pugi::xml_node& node, const char* name);

} // namespace kavrin::satemu
