/*
 * Turns a customer JSON document into display texts: name, formatted tax id, first email and
 * phone, birthdate, a one-line address, and one row per sale. Lookups tolerate missing keys and
 * wrong types, giving empty text, "-" or zero instead of failing, so any document yields details.
 */
#include "core/customers/customer_details.h"

#include "core/text/date_text.h"
#include "core/text/date_time.h"
#include "core/text/money_text.h"
#include "core/text/tax_id.h"

#include <charconv>
#include <cmath>

namespace pdv::core {

namespace {

// Null both for a value that is not a map and for a missing key.
const Json* valueUnder(const Json& map, const char* key) {
    if (!map.is_object())
        return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

// Empty text when the key is missing or its value is not a string.
std::string detailsTextUnder(const Json& map, const char* key) {
    const Json* value = valueUnder(map, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// " - " when `key` is not a list; "-" when the list is empty or its first element lacks the text.
std::string firstOfList(const Json& document, const char* list, const char* key) {
    const Json* items = valueUnder(document, list);
    if (!items || !items->is_array())
        return " - ";
    // "-" also covers a first element whose text is missing or empty.
    if (items->empty())
        return "-";
    const std::string text = detailsTextUnder(items->front(), key);
    return text.empty() ? std::string("-") : text;
}

std::string addressLine(const Json& document) {
    const std::string street = detailsTextUnder(document, "address");
    const Json* numberValue = valueUnder(document, "address_number");
    std::string number;
    // The number may be a string or an integer; any other type leaves it empty, which yields "-".
    if (numberValue && numberValue->is_string())
        number = numberValue->get<std::string>();
    else if (numberValue && numberValue->is_number_integer())
        number = std::to_string(numberValue->get<std::int64_t>());
    const Json* cityValue = valueUnder(document, "city");
    const Json* stateValue = valueUnder(document, "state");
    const std::string city = cityValue ? detailsTextUnder(*cityValue, "name") : std::string();
    const std::string state =
        stateValue ? detailsTextUnder(*stateValue, "full_name") : std::string();
    // All four parts are required, otherwise the whole line is "-".
    if (street.empty() || number.empty() || city.empty() || state.empty())
        return "-";
    return street + ", " + number + " - " + city + " - " + state;
}

// Tries the backend timestamp form, then ISO 8601, and otherwise shows the text unchanged.
std::string dateOf(const std::string& text) {
    if (text.empty())
        return {};
    if (const auto stamp = readBackendTimestamp(text))
        return dateText(*stamp);
    if (const auto date = readIso8601(text))
        return dateText(*date);
    return text;
}

// A number is used as is, and a string only when it parses whole as a finite number. For example,
// "12.5" gives 12.5 and "12.5x" gives 0.
double amountOf(const Json* total) {
    if (!total)
        return 0.0;
    if (total->is_number())
        return total->get<double>();
    if (!total->is_string())
        return 0.0;
    const std::string text = total->get<std::string>();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

CustomerDetails readCustomerDetails(const Json& document) {
    CustomerDetails details;
    details.name = detailsTextUnder(document, "short_name");
    details.taxId = taxIdText(detailsTextUnder(document, "federal_tax_id"));
    details.email = firstOfList(document, "emails", "address");
    details.birthdate = dateOf(detailsTextUnder(document, "birthdate"));
    details.phone = firstOfList(document, "phones", "number");
    details.address = addressLine(document);
    const Json* sales = valueUnder(document, "sales");
    if (sales && sales->is_array()) {
        for (const Json& sale : *sales) {
            CustomerSaleRow row;
            // A sale without an integer id keeps the row's default saleId.
            if (const Json* id = valueUnder(sale, "id"); id && id->is_number_integer())
                row.saleId = id->get<std::int64_t>();
            row.date = dateOf(detailsTextUnder(sale, "created_at"));
            if (const Json* salesman = valueUnder(sale, "salesman"))
                row.professional = detailsTextUnder(*salesman, "name");
            // A missing or unreadable total shows as the money text of zero.
            row.value = moneyText(amountOf(valueUnder(sale, "total")));
            details.sales.push_back(std::move(row));
        }
    }
    return details;
}

} // namespace pdv::core
