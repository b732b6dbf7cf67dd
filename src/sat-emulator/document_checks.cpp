#include "document_checks.h"

#include "core/fiscal/xml_reading.h"
#include "core/text/utf8.h"
#include "emulator_reply.h"

namespace kavrin::satemu {

std::optional<Refusal> parseDocument(pugi::xml_document& document, std::string_view text,
                                     std::string_view invalidContentCode) {
    // The standard's texts are UTF-8; pugixml would take any other byte as it comes and copy it
    // into the authorised CF-e, which no reader could then read.
    if (!pdv::core::isValidUtf8(text)) {
        return Refusal{invalidContentCode, codes::rejection,
                       "Rejeição: XML mal formado (texto que não é UTF-8)"};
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
