/*
 * Loads XML with pugixml for reading and decodes its references only when a text is asked for.
 * parse_escapes is turned off, so names, texts and attributes keep "&...;" as it appears in the
 * source. xmlText, xmlAttribute and decodeXmlReferences decode it later. Loading also rejects
 * documents that have no root element or several, that nest beyond maximumXmlDepth, or that hold
 * names or values which are not UTF-8.
 */
#include "core/fiscal/xml_reading.h"

#include "core/text/utf8.h"

#include <charconv>
#include <cstdint>

namespace pdv::core {

namespace {

// The character a reference body (between "&" and ";") stands for, if any.
bool referencedText(std::string_view name, std::string& out) {
    // Only the five predefined XML entities are known; any other named reference is kept as
    // literal text.
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [entity, character] : predefined) {
        if (name == entity) {
            out += character;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    // Only a lowercase x marks hexadecimal: in "&#X41;" the digits "X41" fail to parse, so the
    // reference stays as written.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // At most 8 digits, so the value fits in 32 bits before the range check is applied.
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Trailing characters after the digits, values above 0x10FFFF and surrogates are all refused;
    // &#0; is accepted and appends a NUL.
    if (error != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    appendUtf8(out, static_cast<char32_t>(code));
    return true;
}

// Stops at the first name, value or attribute that is not UTF-8.
class Utf8Check : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        // A false result stops traverse, so valid stays false once any name or value fails the
        // check.
        valid = isValidUtf8(node.name()) && isValidUtf8(node.value());
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            valid = valid && isValidUtf8(attribute.name()) && isValidUtf8(attribute.value());
        }
        return valid;
    }
    bool valid = true;
};

} // namespace

std::expected<void, std::string> loadXmlForReading(pugi::xml_document& document,
                                                   std::string_view text,
                                                   pugi::xml_encoding encoding) {
    // With escapes off, pugixml leaves each reference as it was written; the readers decode them
    // later.
    const unsigned options = pugi::parse_default & ~pugi::parse_escapes;
    const auto result = document.load_buffer(text.data(), text.size(), options, encoding);
    if (!result) {
        return std::unexpected("XML malformado na posição " + std::to_string(result.offset) + ": " +
                               result.description());
    }
    // Only element children count as roots; comments and processing instructions at the top level
    // are allowed.
    int roots = 0;
    for (const pugi::xml_node& child : document.children()) {
        if (child.type() == pugi::node_element) {
            ++roots;
        }
    }
    if (roots == 0) {
        return std::unexpected(std::string("XML sem elemento raiz"));
    }
    if (roots > 1) {
        return std::unexpected(std::string("XML com mais de um elemento raiz"));
    }
    // The walk stops as soon as the depth passes the limit, so a very deep document is not walked
    // to its end.
    if (xmlElementDepth(document) > maximumXmlDepth) {
        return std::unexpected("XML aninhado além de " + std::to_string(maximumXmlDepth) +
                               " níveis");
    }
    // pugixml takes the bytes of a UTF-8 document as they come; every text read from it must be
    // UTF-8 (a map of the texts is JSON, and JSON texts are UTF-8).
    Utf8Check check;
    document.traverse(check);
    if (!check.valid) {
        return std::unexpected(std::string("XML com texto que não é UTF-8 válido"));
    }
    return {};
}

// Measures element depth without recursion, so a deep document cannot exhaust the stack. For
// <a><b/></a> under the document, a is at depth 1 and b at depth 2, so the result is 2.
std::size_t xmlElementDepth(const pugi::xml_node& node, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    pugi::xml_node current = node.first_child();
    // A walk in document order by sibling and parent links: down into the first child, on to the
    // next sibling, up to the parent's next sibling.
    while (current && current != node) {
        if (current.type() == pugi::node_element) {
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
            if (current.first_child()) {
                current = current.first_child();
                continue;
            }
            --depth;
        }
        // Climbing back up lowers the depth only when leaving an element, which keeps text and
        // comment nodes from counting as levels.
        while (current != node && !current.next_sibling()) {
            current = current.parent();
            if (current != node && current.type() == pugi::node_element) {
                --depth;
            }
        }
        // Reaching the start node means every node below it has been visited.
        if (current == node) {
            break;
        }
        current = current.next_sibling();
    }
    return deepest;
}

// Decodes each reference it recognizes and keeps every other "&" as literal text. For example,
// "&lt;x" gives "<x", while in "R&D;" the unknown "D" keeps "&D;" as it is.
std::string decodeXmlReferences(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            break;
        }
        out.append(raw.substr(i, amp - i));
        const std::size_t semicolon = raw.find(';', amp + 1);
        // A semicolon more than 12 characters away is not taken as the end of a reference, which
        // limits how far each lookup reaches.
        if (semicolon != std::string_view::npos && semicolon - amp <= 12 &&
            referencedText(raw.substr(amp + 1, semicolon - amp - 1), out)) {
            i = semicolon + 1;
        } else {
            out += '&';
            // Only the "&" itself is consumed, so the text after it is scanned again for a later
            // reference.
            i = amp + 1;
        }
    }
    return out;
}

std::string xmlText(const pugi::xml_node& element) {
    // data() gives the first PCDATA or CDATA child of the element; an element with neither yields
    // the empty text.
    const pugi::xml_node text = element.text().data();
    if (!text) {
        return {};
    }
    // CDATA content is taken as it is, because references in it are not markup.
    return text.type() == pugi::node_cdata ? std::string(text.value())
                                           : decodeXmlReferences(text.value());
}

std::string xmlAttribute(const pugi::xml_node& element, const char* name) {
    // A missing attribute has an empty value, so the result is the empty text.
    return decodeXmlReferences(element.attribute(name).value());
}

} // namespace pdv::core
