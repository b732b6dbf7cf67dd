/*
 * Builds the JSON element nodes that XmlDocumentWriter turns into XML: a name, optional attrs, and
 * either a text or children. An absent text or null children leave that key out, and the writer
 * then writes start and end tags with nothing between them.
 */
#include "core/fiscal/element_node.h"

namespace pdv::core::fiscal {

Json textElement(const std::string& name, const std::optional<std::string>& text) {
    Json node = Json::object();
    node["name"] = name;
    if (text) {
        node["text"] = *text;
    }
    return node;
}

Json parentElement(const std::string& name, Json children) {
    Json node = Json::object();
    node["name"] = name;
    if (!children.is_null()) {
        node["children"] = std::move(children);
    }
    return node;
}

Json parentElement(const std::string& name, Json attrs, Json children) {
    Json node = Json::object();
    node["name"] = name;
    // attrs is stored even when it is not a map; in that case parseAttrs writes no attribute text.
    node["attrs"] = std::move(attrs);
    if (!children.is_null()) {
        node["children"] = std::move(children);
    }
    return node;
}

} // namespace pdv::core::fiscal
