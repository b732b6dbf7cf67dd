#include "document_checks.h"

#include "emulator_reply.h"

namespace kavrin::satemu {

std::optional<Refusal> parseDocument(pugi::xml_document& document, std::string_view text,
                                     std::string_view invalidContentCode) {
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        return Refusal{invalidContentCode, codes::rejection,
                       std::string("Rejeição: XML mal formado (") + result.description() + ")"};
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
