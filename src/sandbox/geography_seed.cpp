/*
 * Fills the states, cities and channels tables from fixed tables held in this file. stateRows
 * builds its 27 state rows once, and seedGeography inserts each state followed by its cities,
 * deriving each city id from the state id and the city's place in the list. The six channel names
 * are inserted last with ids 1 to 6. Every insert carries an explicit id, so the ids stay the same
 * from one run to the next.
 */
#include "sandbox/demo_seed.h"

namespace pdv::sandbox {

namespace {

// One state and its cities; the state id is also the base of its cities' ids.
struct StateRow {
    int id;
    const char* shortName;
    const char* fullName;
    const char* ibge;
    std::vector<const char*> cities; // capital first
};

// A function-local static, so the table is built on the first call and shared by every later call.
const std::vector<StateRow>& stateRows() {
    static const std::vector<StateRow> kStates = {
        {1, "AC", "Acre", "12", {"Rio Branco", "Cruzeiro do Sul"}},
        {2, "AL", "Alagoas", "27", {"Maceió", "Arapiraca"}},
        {3, "AP", "Amapá", "16", {"Macapá", "Santana"}},
        {4, "AM", "Amazonas", "13", {"Manaus", "Parintins"}},
        {5, "BA", "Bahia", "29", {"Salvador", "Feira de Santana", "Vitória da Conquista"}},
        {6, "CE", "Ceará", "23", {"Fortaleza", "Juazeiro do Norte"}},
        {7, "DF", "Distrito Federal", "53", {"Brasília"}},
        {8, "ES", "Espírito Santo", "32", {"Vitória", "Vila Velha"}},
        {9, "GO", "Goiás", "52", {"Goiânia", "Anápolis"}},
        {10, "MA", "Maranhão", "21", {"São Luís", "Imperatriz"}},
        {11, "MT", "Mato Grosso", "51", {"Cuiabá", "Rondonópolis"}},
        {12, "MS", "Mato Grosso do Sul", "50", {"Campo Grande", "Dourados"}},
        {13, "MG", "Minas Gerais", "31", {"Belo Horizonte", "Uberlândia", "Juiz de Fora"}},
        {14, "PA", "Pará", "15", {"Belém", "Santarém"}},
        {15, "PB", "Paraíba", "25", {"João Pessoa", "Campina Grande"}},
        {16, "PR", "Paraná", "41", {"Curitiba", "Londrina", "Maringá"}},
        {17, "PE", "Pernambuco", "26", {"Recife", "Olinda", "Caruaru"}},
        {18, "PI", "Piauí", "22", {"Teresina", "Parnaíba"}},
        {19, "RJ", "Rio de Janeiro", "33", {"Rio de Janeiro", "Niterói", "Petrópolis"}},
        {20, "RN", "Rio Grande do Norte", "24", {"Natal", "Mossoró"}},
        {21, "RS", "Rio Grande do Sul", "43", {"Porto Alegre", "Caxias do Sul", "Pelotas"}},
        {22, "RO", "Rondônia", "11", {"Porto Velho", "Ji-Paraná"}},
        {23, "RR", "Roraima", "14", {"Boa Vista"}},
        {24, "SC", "Santa Catarina", "42", {"Florianópolis", "Joinville", "Blumenau"}},
        {25,
         "SP",
         "São Paulo",
         "35",
         {"São Paulo", "Campinas", "Santos", "São José dos Campos", "Ribeirão Preto", "Sorocaba",
          "São Bernardo do Campo", "Jundiaí"}},
        {26, "SE", "Sergipe", "28", {"Aracaju", "Lagarto"}},
        {27, "TO", "Tocantins", "17", {"Palmas", "Araguaína"}},
    };
    return kStates;
}

} // namespace

void seedGeography(Database& db) {
    for (const auto& state : stateRows()) {
        db.run("INSERT INTO states (id, short_name, full_name, ibge) VALUES (?, ?, ?, ?)",
               {std::int64_t{state.id}, std::string(state.shortName), std::string(state.fullName),
                std::string(state.ibge)});
        // A city id is the state id times 100 plus the city's 1-based position: São Paulo (25)
        // gives 2501 for its first city and 2508 for its eighth. Ids stay unique while no state
        // lists more than 99 cities.
        for (std::size_t i = 0; i < state.cities.size(); ++i)
            db.run("INSERT INTO cities (id, state_id, name) VALUES (?, ?, ?)",
                   {std::int64_t{state.id * 100 + static_cast<int>(i) + 1}, std::int64_t{state.id},
                    std::string(state.cities[i])});
    }
    const char* channels[] = {"Instagram", "Indicação", "Google",
                              "Facebook",  "WhatsApp",  "Passou em frente"};
    // The bound 6 must match the length of channels; ids run from 1 to 6 in array order.
    for (int i = 0; i < 6; ++i)
        db.run("INSERT INTO channels (id, name) VALUES (?, ?)",
               {std::int64_t{i + 1}, std::string(channels[i])});
}

} // namespace pdv::sandbox
