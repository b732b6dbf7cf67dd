#pragma once

#include "core/json.h"
#include "core/models/item.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// What the sale screen and its pickers show, decided here so the screen only draws it.

// The quick-item area over the catalogue (`cardProducts`): the first 11 items as cards, grey
// placeholder cards up to 11 cards in all, the search card from 7 items on, and while there are
// fewer than 5 items (also while none has arrived) a further row of 12 placeholder cards.
inline constexpr std::size_t quickItemCards = 11;
inline constexpr std::size_t quickItemLoadingRow = 12;

struct QuickItemLayout {
    std::size_t cards = 0;
    std::size_t placeholders = 0;
    bool searchCard = false;
    bool loadingRow = false;

    bool operator==(const QuickItemLayout&) const = default;
};
QuickItemLayout quickItemLayout(std::size_t catalogueSize);

// A card's texts: the name whole up to 20 characters, a longer one cut to its first 20 and
// followed by "..."; "R$" and the price with two decimals; "Qtd. " and the stock figure in its
// pt_BR form (Qtd. 5, Qtd. 4,65) when a product or service has one above 0; for a combo and for
// an item without a stock figure the availability word: "Disponível" or "Indisponível".
std::string cardNameText(std::string_view name);
std::string cardPriceText(const Item& item);
std::string cardAvailabilityText(const Item& item);

// The items table: the name cut to its first 30 characters (no ellipsis); a quantity in its pt_BR
// form, a weighed one with its three decimals ("1", "2,5"; weighed "0,350").
std::string tableNameText(std::string_view name);
std::string cartQuantityText(double quantity, bool weighed);

// The product search list: the name, cut to its first 50 characters followed by "..." when it is
// longer; the price as a number (0 when missing or unreadable).
std::string productsListTitle(std::string_view name);
double itemPrice(const Item& item);

// Product and customer searches ask the backend only for a text longer than 2 characters.
bool searchSendsRequest(std::string_view text);

// The quantity chosen in the product search list. An item seen for the first time starts at 1
// when it is a combo or its stock is above 0, at 0 otherwise. Plus raises it by 1 while it is
// below the item's stock, minus lowers it by 1 while it is above 0; "Adicionar" needs it not 0.
// Without a stock figure a service or a combo counts as 10, as the cart does, and a product as 0,
// as its card does.
double initialChosenQuantity(const Item& item);
double chosenAfterPlus(const Item& item, double chosen);
double chosenAfterMinus(double chosen);

// One component of a combo as the combo detail dialog lists it: the component item's name, its
// "qty" in the pt_BR quantity form (a text that is no number as given), and its "subtotal" (a
// decimal carried as text, or a number) in the money form without the symbol.
struct ComboComponentLine {
    std::string name;
    std::string quantity;
    std::string value;

    bool operator==(const ComboComponentLine&) const = default;
};
std::vector<ComboComponentLine> comboComponentLines(const Json& components);

} // namespace pdv::core
