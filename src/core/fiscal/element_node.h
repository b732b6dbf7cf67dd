#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <utility>

namespace pdv::core::fiscal {

// Builders of the element-node form that XmlDocumentWriter writes.

// An element holding a text; an absent value gives an empty element.
Json textElement(const std::string& name, const std::optional<std::string>& text);
// An element holding children (one node or a list); null children give an empty element.
Json parentElement(const std::string& name, Json children);
// As parentElement, with attributes (a map, in order).
Json parentElement(const std::string& name, Json attrs, Json children);

} // namespace pdv::core::fiscal

namespace pdv::core::fiscal {

// A list of nodes, moved into place (an initializer list would copy every subtree).
template <typename... Nodes> Json nodeList(Nodes&&... nodes) {
    Json list = Json::array();
    list.get_ref<Json::array_t&>().reserve(sizeof...(nodes));
    (list.push_back(std::forward<Nodes>(nodes)), ...);
    return list;
}

} // namespace pdv::core::fiscal
