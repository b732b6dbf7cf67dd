#include "document_checks.h"

#include "core/fiscal/xml_reading.h"
#include "core/text/utf8.h"
#include "emulator_reply.h"

#include <charconv>

namespace kavrin::satemu {

namespace {

bool isXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// True when the text holds a character XML 1.0 does not allow, written as it is (a control
// character other than tab, line feed and carriage return; U+FFFE, U+FFFF) or as a numeric
// character reference (those, NUL, a surrogate, anything beyond U+10FFFF, or a reference that is
// not a number). pugixml would take them: a reference to NUL ends the text it is in, one beyond
// U+10FFFF becomes bytes that are not UTF-8.
bool holdsIllegalCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            return true;
        }
        if (byte == 0xEF && text.substr(i + 1, 1) == "\xBF" &&
            (text.substr(i + 2, 1) == "\xBE" || text.substr(i + 2, 1) == "\xBF")) {
            return true;
        }
        if (byte == '&' && text.substr(i + 1, 1) == "#") {
            const bool hex = text.substr(i + 2, 1) == "x";
            const std::size_t start = i + (hex ? 3 : 2);
            const std::size_t end = text.find(';', start);
            if (end == std::string_view::npos || end == start || end - start > 8) {
                return true;
            }
            std::uint32_t code = 0;
            const auto [stop, error] =
                std::from_chars(text.data() + start, text.data() + end, code, hex ? 16 : 10);
            if (error != std::errc() || stop != text.data() + end || !isXmlCharacter(code)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<Refusal> parseDocument(pugi::xml_document& document, std::string_view text,
                                     std::string_view invalidContentCode) {
    // The standard's texts are UTF-8; pugixml would take any other byte as it comes and copy it
    // into the authorised CF-e, which no reader could then read.
    if (!pdv::core::isValidUtf8(text)) {
        return Refusal{invalidContentCode, codes::rejection,
                       "Rejeição: XML mal formado (texto que não é UTF-8)"};
    }
    if (holdsIllegalCharacter(text)) {
        return Refusal{invalidContentCode, codes::rejection,
                       "Rejeição: XML mal formado (caractere não permitido)"};
    }
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        return Refusal{invalidContentCode, codes::rejection,
                       std::string("Rejeição: XML mal formado (") + result.description() + ")"};
    }
    int roots = 0;
    for (const pugi::xml_node& child : document.children()) {
        roots += child.type() == pugi::node_element ? 1 : 0;
    }
    if (roots != 1) {
        return Refusal{invalidContentCode, codes::rejection,
                       "Rejeição: XML mal formado (o documento deve ter um único elemento raiz)"};
    }
    if (pdv::core::xmlElementDepth(document, maximumDocumentDepth) > maximumDocumentDepth) {
        return Refusal{invalidContentCode, codes::rejection,
                       "Rejeição: XML aninhado além de " + std::to_string(maximumDocumentDepth) +
                           " níveis"};
    }
    return std::nullopt;
}

std::optional<Refusal> checkApplicationLink(const EmulatorSettings& settings,
                                            const pugi::xml_node& ide,
                                            std::string_view refusalCode) {
    if (childText(ide, "CNPJ") != settings.softwareHouseCnpj) {
        return Refusal{refusalCode, codes::rejection,
                       "Vinculação do AC não confere: CNPJ da software house diferente do "
                       "vinculado ao SAT"};
    }
    if (childText(ide, "signAC") != settings.signAc) {
        return Refusal{refusalCode, codes::rejection,
                       "Vinculação do AC não confere: assinatura do AC (signAC) inválida"};
    }
    return std::nullopt;
}

bool isDigits(std::string_view text, std::size_t minimum, std::size_t maximum) {
    return text.size() >= minimum && text.size() <= maximum &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::int64_t> readFixed(std::string_view text, std::size_t integerDigits,
                                      std::size_t decimals) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!isDigits(whole, 1, integerDigits) ||
        (point != std::string_view::npos && !isDigits(fraction, 1, decimals))) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
    }
    for (std::size_t i = 0; i < decimals; ++i) {
        value = value * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    }
    return value;
}

std::string childText(const pugi::xml_node& node, const char* name) {
    std::string text = node.child(name).text().get();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace kavrin::satemu
