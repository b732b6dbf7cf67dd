#pragma once

#include <cstddef>
#include <string_view>

namespace pdv::core {

// The fewest characters a customer search is sent for: two on the customers screen, three in the
// sale screen's customer picker. Shorter texts send nothing and the list keeps the last answer.
inline constexpr std::size_t customerScreenMinimumSearch = 2;
inline constexpr std::size_t customerPickerMinimumSearch = 3;

// What the list area of a customer search shows.
enum class CustomerSearchContent {
    Hint,      // nothing typed: how to search
    NoResults, // "Nenhum resultado encontrado"
    Results,
};

// True when `text` (UTF-8) has at least `minimum` characters.
bool sendsCustomerSearch(std::string_view text, std::size_t minimum);

// Empty text: the hint, whatever the last answer held; otherwise the last answer's customers, or
// "Nenhum resultado encontrado" when it held none (or no search answered yet).
CustomerSearchContent customerSearchContent(std::string_view text, std::size_t resultCount);

// The hint and the empty answer's text.
inline constexpr const char* customerSearchHint =
    "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para pesquisar";
inline constexpr const char* customerNoResults = "Nenhum resultado encontrado";

} // namespace pdv::core
