#pragma once

#include "emulator_settings.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace kavrin::satemu {

// Appends <name>text</name> to the parent.
pugi::xml_node appendText(pugi::xml_node parent, const char* name, std::string_view text);
// The emit group of an authorised CF-e, from the device's taxpayer settings.
void appendEmitter(pugi::xml_node parent, const EmulatorSettings& settings, bool full);
// The document as one line of XML text, without declaration.
std::string documentText(const pugi::xml_document& document);

// Cents written with a point and two decimals (1050 -> "10.50").
std::string centsText(long long cents);

} // namespace kavrin::satemu
