/*
 * Writes element nodes as XML text. write walks lists and scalars, writeElement writes each object
 * as a tag with its attrs and content, and the two call each other recursively. All text and
 * attribute values go through appendXmlEscaped. It replaces the markup characters with entity
 * references, drops code points that XML 1.0 forbids, and turns each byte that does not start a
 * valid UTF-8 sequence into U+FFFD.
 */
#include "core/fiscal/xml_document_writer.h"

#include "core/text/number_text.h"

#include <cstdint>

namespace pdv::core {

namespace {

// Reads one UTF-8 sequence at text[i]; returns its code point and length, or -1 when the bytes
// there are not a valid, shortest-form sequence.
std::int32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    // byte(k) for k ≥ 1 is read only after the bounds check below, so it cannot go past the end of
    // text.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    std::int32_t code = 0;
    std::int32_t minimum = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        // Each minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so both
        // bytes become U+FFFD (the 80 byte on its own is not a lead byte either).
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        length = 1;
        return -1;
    }
    // A sequence cut off by the end of the text counts as invalid; only its lead byte is consumed.
    if (i + length > text.size()) {
        length = 1;
        return -1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            length = 1;
            return -1;
        }
        code = (code << 6) | (byte(k) & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not characters, so they are rejected just like
    // overlong forms.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        length = 1;
        return -1;
    }
    return code;
}

// The XML 1.0 Char production: tab, LF, CR, U+0020 to U+D7FF, U+E000 to U+FFFD, and everything
// from U+10000 up.
bool allowedInXml(std::int32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

// The text form of a scalar: texts as they are, integers as digits, reals in Plain form.
std::string scalarText(const Json& value) {
    // Null, and any other kind of value, gives the empty text.
    switch (value.type()) {
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return plainText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    default:
        return {};
    }
}

// Declared ahead of its definition because writeElement and write call each other.
void write(std::string& out, const Json& value);

void writeElement(std::string& out, const Json& node) {
    // A node without a name gives an empty tag name.
    const std::string name = node.contains("name") ? scalarText(node["name"]) : std::string();
    out += '<';
    out += name;
    if (const auto attrs = node.find("attrs"); attrs != node.end()) {
        out += XmlDocumentWriter::parseAttrs(*attrs);
    }
    out += '>';
    const auto text = node.find("text");
    const auto children = node.find("children");
    // When a node has both text and children, the text wins. A structured text is written as
    // nodes, not escaped.
    if (text != node.end() && !text->is_null()) {
        if (text->is_structured()) {
            write(out, *text);
        } else {
            appendXmlEscaped(out, scalarText(*text), false);
        }
    } else if (children != node.end() && !children->is_null()) {
        write(out, *children);
    }
    out += "</";
    out += name;
    out += '>';
}

void write(std::string& out, const Json& value) {
    if (value.is_object()) {
        writeElement(out, value);
    } else if (value.is_array()) {
        for (const auto& element : value) {
            write(out, element);
        }
    } else {
        appendXmlEscaped(out, scalarText(value), false);
    }
}

} // namespace

void appendXmlEscaped(std::string& out, std::string_view text, bool attribute) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            ++i;
            continue;
        case '<':
            out += "&lt;";
            ++i;
            continue;
        case '>':
            out += "&gt;";
            ++i;
            continue;
        case '"':
            // The double quote is escaped only inside attributes, where the writer wraps values in
            // double quotes.
            out += attribute ? "&quot;" : "\"";
            ++i;
            continue;
        default:
            break;
        }
        std::size_t length = 1;
        const std::int32_t code = decodeUtf8(text, i, length);
        // An invalid byte is replaced and only that one byte is skipped, so decoding can pick up
        // again at the next byte.
        if (code < 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD
        } else if (allowedInXml(code)) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
}

std::string XmlDocumentWriter::hashToXmlString(const Json& value) {
    std::string out;
    write(out, value);
    return out;
}

std::string XmlDocumentWriter::parseAttrs(const Json& attrs) {
    std::string out;
    if (!attrs.is_object()) {
        return out;
    }
    for (const auto& [name, value] : attrs.items()) {
        out += ' ';
        out += name;
        out += "=\"";
        appendXmlEscaped(out, scalarText(value), true);
        out += '"';
    }
    return out;
}

} // namespace pdv::core
