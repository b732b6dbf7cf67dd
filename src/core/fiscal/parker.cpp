#include "core/fiscal/parker.h"

#include "core/fiscal/xml_reading.h"

namespace pdv::core {

namespace {

Json parkerValue(const pugi::xml_node& element) {
    Json children = Json::object();
    std::string text;
    bool hasChildElements = false;
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_element) {
            hasChildElements = true;
            Json value = parkerValue(child);
            const std::string name = child.name();
            const auto existing = children.find(name);
            if (existing == children.end()) {
                children[name] = std::move(value);
            } else {
                // A value is never a list by itself, so a list here means repeated elements.
                if (!existing->is_array()) {
                    Json list = Json::array();
                    list.push_back(std::move(*existing));
                    *existing = std::move(list);
                }
                existing->push_back(std::move(value));
            }
        } else if (child.type() == pugi::node_pcdata) {
            text += decodeXmlReferences(child.value());
        } else if (child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    if (hasChildElements) {
        return children;
    }
    if (text.empty()) {
        return nullptr;
    }
    return text;
}

} // namespace

std::expected<Json, std::string> parkerFromXml(std::string_view xml) {
    pugi::xml_document document;
    // The depth limit keeps the recursion of parkerValue (and of every walk of the map) short.
    if (auto loaded = loadXmlForReading(document, xml, pugi::encoding_utf8); !loaded) {
        return std::unexpected(loaded.error());
    }
    const pugi::xml_node root = document.document_element();
    Json out = Json::object();
    out[root.name()] = parkerValue(root);
    return out;
}

} // namespace pdv::core
