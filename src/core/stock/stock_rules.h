#pragma once

#include "core/models/material.h"
#include "core/models/product.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// The rules of the products and materials lists and of their two dialogs (stock adjustment and
// new material): plain text in, texts and decisions out.

// A UTF-8 text in lower case: ASCII, the Latin-1 letters (À..Þ) and the Latin Extended-A pairs, so
// "ÓLEO" and "Óleo" both give "óleo". Other characters are kept as they are.
std::string lowerText(std::string_view text);

// Whether a list item's name holds the typed text, both lower-cased. An item without a name counts
// as the empty name, which holds only the empty text.
bool nameHolds(const std::optional<std::string>& name, std::string_view typed);

// The items whose name holds the typed text, in the list's order (all of them for an empty text).
template <class Record>
std::vector<Record> filterByName(const std::vector<Record>& all, std::string_view typed) {
    std::vector<Record> shown;
    std::ranges::copy_if(all, std::back_inserter(shown),
                         [&](const Record& record) { return nameHolds(record.name, typed); });
    return shown;
}

// "Qtd. Disponível" of a product in its pt_BR form (12 -> "12", 4.65 -> "4,65"); a material's
// whole count with "." between thousands. "-" when the backend sent none.
std::string productQuantityText(const std::optional<double>& available);
std::string materialQuantityText(const std::optional<std::int64_t>& quantity);
// Whether a material's stock is below its minimum ("Quantidade mínima (Para Alerta)"): the list
// shows its quantity in red. False when either figure is missing.
bool materialBelowMinimum(const Material& material);
// "Qtd. Mínima" of a product: the product record carries no minimum quantity, so the column shows
// "-" (see docs/stock.md).
std::string productMinimumText(const Product& product);
// The product's price as a number: its text read as a decimal, 0 when missing or unreadable.
double productPrice(const Product& product);

// A quantity typed as a whole number: an optional sign followed by digits, within 64 bits;
// nullopt for anything else ("2,5", "2.5", "abc", "", " 3").
std::optional<std::int64_t> wholeNumber(std::string_view text);

// The field messages of the stock-adjustment dialog ("Novo Ajuste") when "SALVAR" is pressed;
// empty texts for fields that pass.
struct AdjustFieldErrors {
    std::string quantity;
    std::string reason;
    bool any() const { return !quantity.empty() || !reason.empty(); }
};
// Empty fields give "Digite a quantidade." and "Digite o motivo / razão." (a reason of blanks only
// counts as empty); a quantity that is not a whole number greater than zero gives "Digite um número
// inteiro maior que zero." (nothing is sent then).
AdjustFieldErrors checkAdjustFields(std::string_view quantity, std::string_view reason);
// The reason as sent: without its leading and trailing spaces (and tabs, line breaks).
std::string trimmedText(std::string_view text);
// The direction as sent in "operator": "true" for an entry into stock, "false" for an exit.
std::string adjustOperatorText(bool entry);

// The field messages of the new-material dialog ("NOVO INSUMO").
struct MaterialFieldErrors {
    std::string name;
    std::string available;
    std::string minimum;
    bool any() const { return !name.empty() || !available.empty() || !minimum.empty(); }
};
// "Nome" empty (or blanks only): "O nome é obrigatório."; each quantity empty: "A quantidade ... é
// obrigatória."; not a whole number: "A quantidade ... deve ser um número inteiro.".
MaterialFieldErrors checkMaterialFields(std::string_view name, std::string_view available,
                                        std::string_view minimum);

} // namespace pdv::core
