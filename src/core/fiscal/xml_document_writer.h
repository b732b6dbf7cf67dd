#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace pdv::core {

// Writes fiscal documents as XML text from their element-node form: a JSON object with "name",
// optional "attrs" (attribute name -> value, in order), and either "text" (a scalar) or "children"
// (one node or a list of nodes). No declaration, no line break, no indentation; an element without
// content is written as a start tag and an end tag, never self-closed.
//
// Texts are escaped so that the output is always well-formed XML 1.0: "&", "<" and ">" (and '"' in
// attribute values) become entity references, characters that XML 1.0 forbids (control characters
// other than tab, line feed and carriage return, U+FFFE, U+FFFF) are left out, and bytes that are
// not valid UTF-8 become U+FFFD.
struct XmlDocumentWriter {
    // An element node, a list of nodes, or a scalar (null gives the empty text).
    static std::string hashToXmlString(const Json& value);
    // The attribute text of a map: ' name="value"' per entry, in order; anything but a map gives
    // the empty text.
    static std::string parseAttrs(const Json& attrs);
};

// The escaping of XML text content (attribute = false) or of an attribute value (attribute = true).
void appendXmlEscaped(std::string& out, std::string_view text, bool attribute);

} // namespace pdv::core
