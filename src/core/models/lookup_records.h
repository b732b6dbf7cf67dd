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
struct Categorie {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static Categorie fromJson(const Json& json);
    bool operator==(const Categorie&) const = default;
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
struct Statie {
    std::optional<std::int64_t> id;
    std::optional<std::string> shortName;
    std::optional<std::string> fullName;

    static Statie fromJson(const Json& json);
    bool operator==(const Statie&) const = default;
};

// A payment method of the company.
struct Payment {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static Payment fromJson(const Json& json);
    bool operator==(const Payment&) const = default;
};

// A card brand.
struct Credit {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> imageUrl;

    static Credit fromJson(const Json& json);
    bool operator==(const Credit&) const = default;
};

std::vector<Categorie> categoriesFromJsonArray(const Json& list);
std::vector<Channel> channelsFromJsonArray(const Json& list);
std::vector<City> citiesFromJsonArray(const Json& list);
std::vector<Statie> statesFromJsonArray(const Json& list);
std::vector<Payment> paymentFromJsonArray(const Json& list);
std::vector<Credit> creditFromJsonArray(const Json& list);

} // namespace pdv::core
