#pragma once

#include "core/json.h"
#include "core/models/lookup_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// What a postal-code answer fills in the customer form, in the order the form fills it: street
// ("logradouro"), district ("bairro"), the state whose two-letter code is "uf", the country
// "Brasil" and the city name ("localidade") that picks the city once the state's cities arrive.
// The fill stops at the first piece it cannot take (a missing or non-text key, a state code that
// is not in the list): the pieces before it are filled, the ones after it are not, and `stoppedAt`
// names the key that stopped it.
struct PostalFill {
    std::optional<std::string> street;
    std::optional<std::string> district;
    std::optional<std::int64_t> stateId;
    std::optional<std::string> country;
    std::optional<std::string> cityName;
    std::string stoppedAt; // empty when every piece was filled

    bool operator==(const PostalFill&) const = default;
};

PostalFill postalFill(const Json& answer, const std::vector<State>& states);

// The city value once a state's cities arrived, for the city name of the last postal-code lookup:
// nothing to change when there is no such name; otherwise the id (as text) of the first city whose
// name equals it once both are lower-cased and stripped of accents, or the empty text when none
// does.
std::optional<std::string> cityValueFor(const std::vector<City>& cities, std::string_view cityName);

} // namespace pdv::core
