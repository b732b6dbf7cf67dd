#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The small lookup lists: finance categories, customer channels, cities, states, the unit's
// payment methods and card brands.

// A finance category.
struct EntryCategory {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static EntryCategory fromJson(const Json& json);
    bool operator==(const EntryCategory&) const = default;
};

// How a customer found the business.
struct Channel {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static Channel fromJson(const Json& json);
    bool operator==(const Channel&) const = default;
};

struct City {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static City fromJson(const Json& json);
    bool operator==(const City&) const = default;
};

// A state (UF).
struct State {
    std::optional<std::int64_t> id;
    std::optional<std::string> shortName;
    std::optional<std::string> fullName;

    static State fromJson(const Json& json);
    bool operator==(const State&) const = default;
};

// A payment method of the company.
struct PaymentMethod {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static PaymentMethod fromJson(const Json& json);
    bool operator==(const PaymentMethod&) const = default;
};

// A card brand.
struct CardBrand {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> imageUrl;

    static CardBrand fromJson(const Json& json);
    bool operator==(const CardBrand&) const = default;
};

std::vector<EntryCategory> entryCategoriesFromJsonArray(const Json& list);
std::vector<Channel> channelsFromJsonArray(const Json& list);
std::vector<City> citiesFromJsonArray(const Json& list);
std::vector<State> statesFromJsonArray(const Json& list);
std::vector<PaymentMethod> paymentMethodsFromJsonArray(const Json& list);
std::vector<CardBrand> cardBrandsFromJsonArray(const Json& list);

} // namespace pdv::core
