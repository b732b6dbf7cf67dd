/*
 * Reads a postal-code lookup answer into the pieces of the customer form, one key after another.
 * Later it matches the looked-up city name against the state's city list. textUnder hands back
 * pointers into the answer, so the answer must outlive their use within postalFill.
 */
#include "core/customers/postal_fill.h"

#include "core/text/accent_fold.h"

namespace pdv::core {

namespace {

const std::string* textUnder(const Json& answer, const char* key) {
    if (!answer.is_object())
        return nullptr;
    const auto it = answer.find(key);
    return it != answer.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

} // namespace

PostalFill postalFill(const Json& answer, const std::vector<State>& states) {
    PostalFill fill;
    const std::string* street = textUnder(answer, "logradouro");
    if (!street) {
        fill.stoppedAt = "logradouro";
        return fill;
    }
    fill.street = *street;
    const std::string* district = textUnder(answer, "bairro");
    if (!district) {
        fill.stoppedAt = "bairro";
        return fill;
    }
    fill.district = *district;
    const std::string* uf = textUnder(answer, "uf");
    const State* state = nullptr;
    for (const auto& candidate : states) {
        // A missing "uf" and a matching state without an id both leave `state` empty, and the fill
        // stops at "uf".
        if (uf && candidate.shortName == *uf && candidate.id) {
            state = &candidate;
            break;
        }
    }
    if (!state) {
        fill.stoppedAt = "uf";
        return fill;
    }
    fill.stateId = *state->id;
    // Set only once a state matched, so a stop at "uf" leaves the country unfilled as well.
    fill.country = "Brasil";
    const std::string* city = textUnder(answer, "localidade");
    if (!city) {
        fill.stoppedAt = "localidade";
        return fill;
    }
    fill.cityName = *city;
    return fill;
}

std::optional<std::string> cityValueFor(const std::vector<City>& cities,
                                        std::string_view cityName) {
    if (cityName.empty())
        return std::nullopt;
    const std::string wanted = foldAccents(cityName);
    for (const auto& city : cities) {
        if (city.id && city.name && foldAccents(*city.name) == wanted)
            return std::to_string(*city.id);
    }
    // An empty text, unlike nothing, clears the city when the looked-up name is not in the list.
    return std::string();
}

} // namespace pdv::core
