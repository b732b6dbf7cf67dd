#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

// Typed reading of request bodies. A value of the wrong type is a 422 refusal naming the key;
// an absent key or null reads as "none" in the optional forms.
std::optional<std::int64_t> optionalInteger(const core::Json& object, const std::string& key);
std::int64_t requiredInteger(const core::Json& object, const std::string& key);
// The largest amount or quantity a request may carry: money stays exact to the cent below it.
inline constexpr double kLargestNumber = 1e12;

// Integers and reals both count as numbers; a number beyond ±kLargestNumber is refused (422), so
// no amount is stored as infinity.
std::optional<double> optionalNumber(const core::Json& object, const std::string& key);
double requiredNumber(const core::Json& object, const std::string& key);
std::optional<std::string> optionalText(const core::Json& object, const std::string& key);
std::string requiredText(const core::Json& object, const std::string& key);
const core::Json& requiredObject(const core::Json& object, const std::string& key);
const core::Json& requiredArray(const core::Json& object, const std::string& key);

// A query or path value that must be a whole number.
std::optional<std::int64_t> parseInteger(const std::string& text);
// A query value that must be a number ("150.0", "150") within ±kLargestNumber.
std::optional<double> parseNumber(const std::string& text);

} // namespace pdv::sandbox
