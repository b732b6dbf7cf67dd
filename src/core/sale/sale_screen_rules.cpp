#include "core/sale/sale_screen_rules.h"

#include "core/models/field_reader.h"
#include "core/sale/cart_entry.h"
#include "core/sale/item_kind.h"
#include "core/text/money_text.h"
#include "core/text/number_text.h"
#include "core/text/quantity_text.h"
#include "core/text/utf8.h"

#include <algorithm>

namespace pdv::core {

QuickItemLayout quickItemLayout(std::size_t catalogueSize) {
    const std::size_t cards = std::min(catalogueSize, quickItemCards);
    return {.cards = cards,
            .placeholders = quickItemCards - cards,
            .searchCard = catalogueSize >= 7,
            .loadingRow = catalogueSize < 5};
}

std::string cardNameText(std::string_view name) {
    const std::string_view shown = utf8Prefix(name, 20);
    // The points say the name goes on; a name shown whole gets none.
    return shown.size() < name.size() ? std::string(shown) + "..." : std::string(name);
}

double itemPrice(const Item& item) {
    return item.price ? parseDecimalText(*item.price).value_or(0.0) : 0.0;
}

std::string cardPriceText(const Item& item) {
    return moneyText(itemPrice(item));
}

std::string cardAvailabilityText(const Item& item) {
    // A combo's figure counts what its components allow; the card says only whether it sells.
    if (!isCombo(item) && item.available && *item.available > 0)
        return "Qtd. " + quantityText(*item.available);
    // A combo, and a service that carries no stock figure.
    if (isQuickItemAvailable(item))
        return "Disponível";
    return "Indisponível";
}

std::string tableNameText(std::string_view name) {
    return std::string(utf8Prefix(name, 30));
}

std::string cartQuantityText(double quantity, bool weighed) {
    return weighed ? weightText(quantity) : quantityText(quantity);
}

std::string productsListTitle(std::string_view name) {
    if (utf8Length(name) <= 50)
        return std::string(name);
    return std::string(utf8Prefix(name, 50)) + "...";
}

bool searchSendsRequest(std::string_view text) {
    return utf8Length(text) > 2;
}

namespace {

// The stock the search list's plus button may reach: the item's figure; without one, nothing for
// a product (as its card), 10 for a service or a combo (as the cart counts them).
double stockOf(const Item& item) {
    if (item.available)
        return *item.available;
    return itemKindOf(item) == ItemKind::Product ? 0.0 : missingAvailableFigure;
}

std::string componentText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number())
        return plainText(value.get<double>());
    return "";
}

// A component's quantity in the pt_BR form when it is a number or a decimal text ("0.5" ->
// "0,5"), any other text as it came.
std::string componentQuantity(const Json& value) {
    if (value.is_number())
        return quantityText(value.get<double>());
    const std::string text = componentText(value);
    const auto number = parseDecimalText(text);
    return number ? quantityText(*number) : text;
}

double componentAmount(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseDecimalText(value.get<std::string>()).value_or(0.0);
    return 0.0;
}

} // namespace

double initialChosenQuantity(const Item& item) {
    return isCombo(item) || stockOf(item) > 0 ? 1.0 : 0.0;
}

double chosenAfterPlus(const Item& item, double chosen) {
    return chosen < stockOf(item) ? chosen + 1 : chosen;
}

double chosenAfterMinus(double chosen) {
    return chosen > 0 ? chosen - 1 : chosen;
}

std::vector<ComboComponentLine> comboComponentLines(const Json& components) {
    std::vector<ComboComponentLine> lines;
    if (!components.is_array())
        return lines;
    for (const Json& component : components) {
        if (!component.is_object())
            continue;
        std::string name;
        if (const auto item = component.find("item");
            item != component.end() && item->is_object() && item->contains("name"))
            name = componentText(item->at("name"));
        else if (component.contains("name"))
            name = componentText(component.at("name"));
        lines.push_back(
            {.name = std::move(name),
             .quantity =
                 component.contains("qty") ? componentQuantity(component.at("qty")) : std::string(),
             .value = moneyTextWithoutSymbol(component.contains("subtotal")
                                                 ? componentAmount(component.at("subtotal"))
                                                 : 0.0)});
    }
    return lines;
}

} // namespace pdv::core
