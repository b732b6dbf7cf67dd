/*
 * Helpers for the dest element. characterCount counts UTF-8 code points, and upperCase upper-cases
 * ASCII and the two-byte Latin-1 letters. consumerElement uses that count to choose CPF or CNPJ.
 */
#include "core/fiscal/consumer.h"

#include "core/fiscal/element_node.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace pdv::core::fiscal {

// Counts code points, not bytes: "ç" counts 1 though it is 2 bytes.
std::size_t characterCount(std::string_view text) {
    return utf8Length(text);
}

std::string upperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            // In ASCII, lower-case letters sit 32 above upper-case ones.
            out += static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0..U+00FE (but not U+00F7, the division sign) are 0xC3 0xA0..0xBE.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The 0xC3 lead byte is kept and only the continuation byte is shifted down by 0x20: ç
            // (0xC3 0xA7) becomes Ç (0xC3 0x87).
            out += static_cast<char>(c);
            out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20
                                                                                  : next);
            // Skips the continuation byte just written. A 0xC3 at the very end falls to the else
            // branch and is copied unchanged.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Json consumerElement(const std::optional<std::string>& document,
                     const std::optional<std::string>& shortName) {
    // The length includes punctuation: "123.456.789-09" has 14 characters and gives a CPF; a
    // punctuated CNPJ has 18 and gives CNPJ.
    if (!document || characterCount(*document) < 11) {
        return parentElement("dest", textElement("CPF", std::string()));
    }
    const char* element = characterCount(*document) <= 14 ? "CPF" : "CNPJ";
    std::optional<std::string> name;
    if (shortName) {
        name = upperCase(*shortName);
    }
    // The written document keeps only its digits; the punctuation counted above is stripped here.
    return parentElement("dest", fiscal::nodeList(textElement(element, digitsOnly(*document)),
                                                  textElement("xNome", name)));
}

} // namespace pdv::core::fiscal
