#pragma once

#include "core/json.h"

#include <expected>
#include <string>
#include <string_view>

namespace pdv::core {

// XML to JSON under the Parker convention: the document becomes {root name: value}; an element
// with child elements becomes a map of them (in document order), an element that occurs more than
// once under one parent becomes a list, an element with text becomes that text (always a text,
// never a number), an empty element becomes null; attributes are dropped. Fails with a message
// when the text is not well-formed XML, holds more than one root element or nests deeper than
// maximumXmlDepth (xml_reading.h). A reference to a character (even NUL) is kept in its text.
std::expected<Json, std::string> parkerFromXml(std::string_view xml);

} // namespace pdv::core
