/*
 * Answers postal-code lookups from a fixed table of twenty addresses. lookUpPostalCode first
 * normalises the code with canonical, then scans the table for an exact match and builds the
 * answer body from the matching row. The result tells a malformed code, a well-formed but unknown
 * code and a found one apart. City names are returned exactly as the rows hold them, accents and
 * case included.
 */
#include "sandbox/postal_codes.h"

#include <string>
#include <vector>

namespace pdv::sandbox {

namespace {

struct PostalRow {
    const char* cep;
    const char* street;
    const char* complement;
    const char* district;
    const char* city; // some rows differ from the backend's city names by accents or case
    const char* uf;
    const char* state;
    const char* region;
    const char* ibge;
    const char* ddd;
};

// Built on the first call and shared by every later one.
const std::vector<PostalRow>& rows() {
    static const std::vector<PostalRow> kRows = {
        {"01310-100", "Avenida Paulista", "de 612 a 1510 - lado par", "Bela Vista", "São Paulo",
         "SP", "São Paulo", "Sudeste", "3550308", "11"},
        {"01305-000", "Rua Augusta", "até 1000 - lado par", "Consolação", "Sao Paulo", "SP",
         "São Paulo", "Sudeste", "3550308", "11"},
        {"01426-001", "Rua Oscar Freire", "até 1000 - lado ímpar", "Jardim Paulista", "são paulo",
         "SP", "São Paulo", "Sudeste", "3550308", "11"},
        {"13015-002", "Rua Barão de Jaguara", "até 1198/1199", "Centro", "Campinas", "SP",
         "São Paulo", "Sudeste", "3509502", "19"},
        {"11060-001", "Avenida Ana Costa", "de 341 ao fim - lado ímpar", "Gonzaga", "SANTOS", "SP",
         "São Paulo", "Sudeste", "3548500", "13"},
        {"12243-000", "Avenida São João", "", "Jardim Esplanada", "SAO JOSE DOS CAMPOS", "SP",
         "São Paulo", "Sudeste", "3549904", "12"},
        {"14015-000", "Rua General Osório", "", "Centro", "Ribeirão Preto", "SP", "São Paulo",
         "Sudeste", "3543402", "16"},
        {"22021-001", "Avenida Atlântica", "de 1662 a 2172 - lado par", "Copacabana",
         "Rio de Janeiro", "RJ", "Rio de Janeiro", "Sudeste", "3304557", "21"},
        {"24020-000", "Rua da Conceição", "", "Centro", "Niteroi", "RJ", "Rio de Janeiro",
         "Sudeste", "3303302", "21"},
        {"30130-010", "Praça Sete de Setembro", "", "Centro", "Belo Horizonte", "MG",
         "Minas Gerais", "Sudeste", "3106200", "31"},
        {"38400-100", "Avenida Afonso Pena", "até 1099 - lado ímpar", "Centro", "Uberlandia", "MG",
         "Minas Gerais", "Sudeste", "3170206", "34"},
        {"80020-000", "Rua XV de Novembro", "até 699/700", "Centro", "Curitiba", "PR", "Paraná",
         "Sul", "4106902", "41"},
        {"88010-400", "Rua Felipe Schmidt", "até 389/390", "Centro", "Florianopolis", "SC",
         "Santa Catarina", "Sul", "4205407", "48"},
        {"90010-150", "Rua dos Andradas", "até 1000 - lado par", "Centro Histórico", "Porto Alegre",
         "RS", "Rio Grande do Sul", "Sul", "4314902", "51"},
        {"40020-000", "Rua Chile", "", "Centro", "Salvador", "BA", "Bahia", "Nordeste", "2927408",
         "71"},
        {"50030-230", "Avenida Rio Branco", "", "Recife", "Recife", "PE", "Pernambuco", "Nordeste",
         "2611606", "81"},
        {"60060-440", "Rua Senador Pompeu", "até 1200 - lado par", "Centro", "Fortaleza", "CE",
         "Ceará", "Nordeste", "2304400", "85"},
        {"69005-010", "Avenida Eduardo Ribeiro", "", "Centro", "Manaus", "AM", "Amazonas", "Norte",
         "1302603", "92"},
        {"70040-010", "Setor Bancário Sul Quadra 1", "", "Asa Sul", "Brasilia", "DF",
         "Distrito Federal", "Centro-Oeste", "5300108", "61"},
        {"74003-010", "Avenida Goiás", "até 1034 - lado par", "Setor Central", "GOIÂNIA", "GO",
         "Goiás", "Centro-Oeste", "5208707", "62"},
    };
    return kRows;
}

// "01310100" or "01310-100" to "01310-100"; anything else gives nothing.
std::optional<std::string> canonical(std::string_view code) {
    // Digits are kept, and a dash is allowed only at index 5 of a 9-character text. "01310100" and
    // "01310-100" both give "01310-100", while "0131-0100", "01310-10" or any text with a space or
    // letter gives nothing.
    std::string digits;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c >= '0' && c <= '9')
            digits.push_back(c);
        else if (!(c == '-' && i == 5 && code.size() == 9))
            return std::nullopt;
    }
    // A 9-character text with the dash still needs 8 digits; 9 digits without a dash also fail
    // here.
    if (digits.size() != 8)
        return std::nullopt;
    return digits.substr(0, 5) + "-" + digits.substr(5);
}

} // namespace

PostalAnswer lookUpPostalCode(std::string_view code) {
    auto cep = canonical(code);
    // A malformed code is answered with a null body.
    if (!cep)
        return {PostalLookup::Malformed, nullptr};
    // A linear scan on the canonical form, so both input styles match the same row.
    for (const auto& row : rows()) {
        if (*cep != row.cep)
            continue;
        // unidade, gia and siafi are always empty strings; every other field comes from the row.
        core::Json body = core::Json::object();
        body["cep"] = row.cep;
        body["logradouro"] = row.street;
        body["complemento"] = row.complement;
        body["unidade"] = "";
        body["bairro"] = row.district;
        body["localidade"] = row.city;
        body["uf"] = row.uf;
        body["estado"] = row.state;
        body["regiao"] = row.region;
        body["ibge"] = row.ibge;
        body["gia"] = "";
        body["ddd"] = row.ddd;
        body["siafi"] = "";
        return {PostalLookup::Found, std::move(body)};
    }
    // An unknown code gets a body whose erro is the string "true", not a boolean.
    return {PostalLookup::Unknown, core::Json{{"erro", "true"}}};
}

} // namespace pdv::sandbox
