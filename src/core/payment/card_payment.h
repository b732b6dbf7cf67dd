#pragma once

#include "core/models/lookup_records.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// What the card dialog (`CardPaymentDialog`) returns when it confirms.
struct PaymentDetails {
    std::string creditId;    // the chosen brand's id as text
    std::string parcelCount; // "1" to "12"
    std::string parcelValue; // amount ÷ count with two decimals and a point (100 in 3: "33.33")
    std::string nsu;         // the NSU as typed, may be empty
    std::string brandName;   // the chosen brand's name, for the payment's line

    bool operator==(const PaymentDetails&) const = default;
};

inline constexpr int firstInstalment = 1;
inline constexpr int lastInstalment = 12;
inline constexpr const char* noBrandMessage = "Selecione uma bandeira válida!";

// The arrow buttons: up adds 1 while below 12, down subtracts 1 while above 1.
int instalmentUp(int count);
int instalmentDown(int count);

// "Valor a ser pago: " and the amount (the dialog's value text, read with a point; 0 when it is
// not a number) rounded to two decimals in the money form: "Valor a ser pago: R$ 150,00".
std::string amountToPayText(std::string_view value);
// "Valor da parcela: R$" and amount ÷ count in the money form without the symbol; the figure is
// "0,00" when the value is empty.
std::string instalmentValueText(std::string_view value, int count);

// The brand grid's order: the fetched brands at the positions 8, 6, 3, 4, 5, 2, 1, 7 (from 1)
// that exist, then every further brand in its fetched order. No brand is ever left out.
std::vector<CardBrand> orderedBrands(const std::vector<CardBrand>& fetched);

// A card payment's note beside its line: the instalments and the brand, "3x Visa" ("3x" when the
// brand has no name).
std::string cardPaymentNote(const PaymentDetails& details);

// "Confirmar": without a chosen brand (or with one that has no id) the dialog shows
// noBrandMessage and stays open (the error carries that text); otherwise the details to return.
std::expected<PaymentDetails, std::string> confirmCard(std::string_view value, int count,
                                                       const std::optional<CardBrand>& brand,
                                                       std::string_view nsu);

} // namespace pdv::core
