/*
 * Helpers for building CF-e XML with pugixml: appending text elements, the emit group from the
 * emulator settings, writing a document as one raw UTF-8 line, and cents as decimal text.
 */
#include "cfe_parts.h"

#include <cstdio>
#include <sstream>

namespace kavrin::satemu {

pugi::xml_node appendText(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node node = parent.append_child(name);
    // An empty text leaves the element without a child, so it is written as an empty element.
    if (!text.empty()) {
        node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    }
    return node;
}

void appendEmitter(pugi::xml_node parent, const EmulatorSettings& settings, bool full) {
    pugi::xml_node emit = parent.append_child("emit");
    appendText(emit, "CNPJ", settings.emitterCnpj);
    appendText(emit, "xNome", settings.emitterName);
    appendText(emit, "xFant", settings.emitterTradeName);
    pugi::xml_node address = emit.append_child("enderEmit");
    appendText(address, "xLgr", settings.emitterStreet);
    appendText(address, "nro", settings.emitterNumber);
    appendText(address, "xBairro", settings.emitterDistrict);
    appendText(address, "xMun", settings.emitterCity);
    appendText(address, "CEP", settings.emitterCep);
    appendText(emit, "IE", settings.emitterIe);
    // Only the full form adds the three tax-regime fields, each with a fixed value.
    if (full) {
        appendText(emit, "cRegTrib", "1");
        appendText(emit, "cRegTribISSQN", "1");
        appendText(emit, "indRatISSQN", "N");
    }
}

std::string documentText(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::string centsText(long long cents) {
    char text[48];
    const long long whole = cents / 100;
    // In C++ division, whole and rest both take the sign of cents, so both are made positive and
    // the sign is written once: -5 gives "-0.05", which a sign carried only by whole would lose.
    const long long rest = cents % 100;
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  whole < 0 ? -whole : whole, rest < 0 ? -rest : rest);
    return text;
}

} // namespace kavrin::satemu
