/*
 * Builds ApiError values through named constructors that each fill only the fields their kind
 * uses, and renders them as text. describe gives one log line and appends the HTTP status only
 * when it is nonzero. valueText renders JSON for messages, texts without quotes and lists and maps
 * recursively. serverMessage takes out the non-empty texts of a ServerValue.
 */
#include "core/api/api_error.h"

namespace pdv::core {

ApiError ApiError::serverValue(Json value, int status) {
    // Fields in declaration order: kind, value, text, status, then delivery, which stays Unknown
    // when left out.
    return {Kind::ServerValue, std::move(value), {}, status};
}
ApiError ApiError::generic(int status) {
    return {Kind::Generic, {}, {}, status};
}
ApiError ApiError::network(std::string message, Delivery delivery) {
    // Status is 0 because no answer arrived, so describe adds no HTTP suffix.
    return {Kind::Network, {}, std::move(message), 0, delivery};
}
ApiError ApiError::parse(std::string message, int status) {
    return {Kind::Parse, {}, std::move(message), status};
}
ApiError ApiError::refused(int status) {
    // Holds false so the value matches the bare body a refused cancellation carries.
    return {Kind::Refused, Json(false), {}, status};
}
ApiError ApiError::exception(std::string message, int status) {
    return {Kind::Exception, {}, std::move(message), status};
}
ApiError ApiError::invalid(std::string message) {
    return {Kind::Invalid, {}, std::move(message), 0};
}

std::string ApiError::describe() const {
    // Example: status 404 gives " (HTTP 404)", status 0 gives "".
    const std::string where = status ? " (HTTP " + std::to_string(status) + ")" : "";
    switch (kind) {
    case Kind::ServerValue:
        return "server: " + valueText(value) + where;
    case Kind::Generic:
        return "request failed" + where;
    case Kind::Network:
        return (delivery == Delivery::NotSent ? "network, not sent: " : "network: ") + text;
    case Kind::Parse:
        return "unreadable answer: " + text + where;
    case Kind::Refused:
        return "false" + where;
    case Kind::Exception:
        return text + where;
    case Kind::Invalid:
        return "not sent: " + text;
    }
    // Reached only by a Kind value outside the listed cases.
    return "request failed";
}

std::string valueText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::array: {
        std::string out = "[";
        const char* separator = "";
        for (const Json& element : value) {
            out += separator + valueText(element);
            separator = ", ";
        }
        return out + "]";
    }
    case Json::value_t::object: {
        std::string out = "{";
        const char* separator = "";
        for (const auto& [key, element] : value.items()) {
            out += separator + key + ": " + valueText(element);
            separator = ", ";
        }
        return out + "}";
    }
    default:
        // Numbers, booleans and null as JSON writes them; the replace handler substitutes invalid
        // UTF-8 instead of throwing.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace pdv::core

namespace pdv::core {

std::optional<std::string> serverMessage(const ApiError& error) {
    if (error.kind != ApiError::Kind::ServerValue)
        return std::nullopt;
    std::string joined;
    // Non-strings and empty texts are skipped, and nested lists are not entered: ["a", 1, "", "b"]
    // gives "a\nb".
    const auto add = [&joined](const Json& value) {
        if (!value.is_string())
            return;
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty())
            return;
        if (!joined.empty())
            joined += "\n";
        joined += text;
    };
    if (error.value.is_array()) {
        for (const auto& item : error.value)
            add(item);
    } else {
        add(error.value);
    }
    if (joined.empty())
        return std::nullopt;
    return joined;
}

} // namespace pdv::core
