#pragma once

#include <cstddef>
#include <expected>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace pdv::core {

// The deepest nesting of elements the readers take. A fiscal document nests about seven levels;
// the limit keeps every walk of a read document, and of the JSON made from it, far from the end
// of the stack.
inline constexpr std::size_t maximumXmlDepth = 64;

// Parses a document for reading. Character and entity references are left in the text as written
// (read texts with xmlText / xmlAttribute), so a reference to a character such as NUL never cuts a
// text short. Fails with a message when the text is not well-formed XML, has no root element or a
// second one, nests deeper than maximumXmlDepth, or holds a name or text that is not UTF-8 (after
// the conversion of a document that declares ISO-8859-1).
std::expected<void, std::string>
loadXmlForReading(pugi::xml_document& document, std::string_view text, pugi::xml_encoding encoding);

// The nesting depth of the elements under a node (a leaf element is 1), found without recursion;
// counting stops once it passes `limit`.
std::size_t xmlElementDepth(const pugi::xml_node& node, std::size_t limit = maximumXmlDepth);

// Text as written in a document read by loadXmlForReading, with the five predefined entities and
// numeric character references replaced by their characters (in UTF-8, NUL included). A reference
// to an unknown entity, or to no character at all, stays as written.
std::string decodeXmlReferences(std::string_view raw);

// The text of an element: its first text or CDATA child (CDATA as written, text decoded).
std::string xmlText(const pugi::xml_node& element);
// The value of an attribute, decoded.
std::string xmlAttribute(const pugi::xml_node& element, const char* name);

} // namespace pdv::core
