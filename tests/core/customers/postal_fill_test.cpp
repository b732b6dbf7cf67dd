/*
 * postalFill reads a postal lookup answer in a fixed order: street, then district, then state
 * (with country), then city name. It stops at the first piece it cannot take and names that key in
 * stoppedAt, leaving every later piece empty. The state id comes from matching the answer's "uf"
 * against the short names of the loaded State list. cityValueFor then finds a city id by name
 * while ignoring accents and case. It returns an empty text to clear the city when nothing
 * matches, and nullopt to leave it alone when there is no name.
 */
#include "core/customers/postal_fill.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

std::vector<State> states() {
    return {{19, "RJ", "Rio de Janeiro"}, {25, "SP", "São Paulo"}, {9, "GO", "Goiás"}};
}

Json answer(const char* city = "São Paulo", const char* uf = "SP") {
    return Json{{"cep", "01310-100"},
                {"logradouro", "Avenida Paulista"},
                {"bairro", "Bela Vista"},
                {"localidade", city},
                {"uf", uf},
                {"ibge", "3550308"}};
}

} // namespace

TEST(PostalFill, FillsStreetDistrictStateCountryAndTheCityName) {
    const PostalFill fill = postalFill(answer(), states());
    EXPECT_EQ(fill.street, "Avenida Paulista");
    EXPECT_EQ(fill.district, "Bela Vista");
    EXPECT_EQ(fill.stateId, 25);
    EXPECT_EQ(fill.country, "Brasil");
    EXPECT_EQ(fill.cityName, "São Paulo");
    EXPECT_EQ(fill.stoppedAt, "");
}

TEST(PostalFill, StopsAtTheFirstPieceItCannotTake) {
    // A state code that is not in the list: street and district only.
    PostalFill fill = postalFill(answer("Cidade", "XX"), states());
    EXPECT_EQ(fill.street, "Avenida Paulista");
    EXPECT_EQ(fill.district, "Bela Vista");
    EXPECT_FALSE(fill.stateId);
    EXPECT_FALSE(fill.country);
    EXPECT_FALSE(fill.cityName);
    EXPECT_EQ(fill.stoppedAt, "uf");
    // No states loaded (their request failed): the same.
    EXPECT_EQ(postalFill(answer(), {}).stoppedAt, "uf");

    Json noDistrict = answer();
    noDistrict.erase("bairro");
    fill = postalFill(noDistrict, states());
    EXPECT_EQ(fill.street, "Avenida Paulista");
    EXPECT_FALSE(fill.district);
    EXPECT_EQ(fill.stoppedAt, "bairro");

    Json numberStreet = answer();
    numberStreet["logradouro"] = 12;
    // A non-text street or a non-object answer fills nothing at all, stopping at the very first
    // key.
    EXPECT_EQ(postalFill(numberStreet, states()), PostalFill{.stoppedAt = "logradouro"});
    EXPECT_EQ(postalFill(Json::array(), states()), PostalFill{.stoppedAt = "logradouro"});

    Json noCity = answer();
    noCity["localidade"] = nullptr;
    // A null city name leaves the state and country already filled.
    fill = postalFill(noCity, states());
    EXPECT_EQ(fill.stateId, 25);
    EXPECT_EQ(fill.country, "Brasil");
    EXPECT_FALSE(fill.cityName);
}

TEST(PostalFill, TheCityIsMatchedWithoutRegardToAccentsOrCase) {
    const std::vector<City> cities = {
        {2501, "São Paulo"}, {2502, "Campinas"}, {2508, "São José dos Campos"}, {2503, "Santos"}};
    struct Case {
        const char* name;
        std::optional<std::string> value;
    };
    // Matching is whole-name only: "Santo" does not match "Santos" and clears the city.
    const Case cases[] = {
        {"São Paulo", "2501"}, {"Sao Paulo", "2501"},
        {"são paulo", "2501"}, {"SAO JOSE DOS CAMPOS", "2508"},
        {"SANTOS", "2503"},    {"Santo", ""}, // no city of that name: the city is emptied
        {"", std::nullopt},                   // no lookup name: the city stays as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(cityValueFor(cities, c.name), c.value) << c.name;
    // With no cities loaded, any name clears the city.
    EXPECT_EQ(cityValueFor({}, "Campinas"), "");
}
