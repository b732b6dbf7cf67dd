/*
 * Computes the sales-per-professional figures: each row's average ticket, the totals row, and the
 * lines of a row's payments list, which arrives as loosely typed JSON. The helpers in the
 * anonymous namespace read numbers, texts and integer ids without throwing, and give nullopt for
 * any other shape. This lets paymentMethodLines fall back to 0, or to the next name source,
 * instead of failing on an odd element.
 */
#include "core/reports/professional_report.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdv::core {

namespace {

// A JSON number, or a text holding one, as a double; nullopt otherwise.
std::optional<double> numberIn(const Json& value) {
    // Integer and floating JSON numbers are both read as double.
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    double number = 0;
    // from_chars always uses "." and must consume the whole text, so "12.5" gives 12.5, while
    // "12,5", "12.5 " and " 12.5" give nullopt. "inf" and "nan" parse, but isfinite then rejects
    // them.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::string> textAt(const Json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::int64_t> idAt(const Json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    // Only integer JSON numbers count. A floating number, or a text such as "7", gives nullopt and
    // the positional name is used instead.
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<std::int64_t>();
}

} // namespace

double averageTicket(const SalePerProfessional& row) {
    const std::int64_t count = row.salesCount.value_or(0);
    // Not rounded, unlike the totals row. Example: 250.00 over 4 sales gives 62.5; an absent count
    // gives 0.
    return count == 0 ? 0.0 : row.productsServicesTotal.value_or(0) / double(count);
}

ProfessionalTotals professionalTotals(const std::vector<SalePerProfessional>& rows) {
    ProfessionalTotals totals;
    for (const auto& row : rows) {
        totals.salesCount += row.salesCount.value_or(0);
        totals.productsTotal += row.productsTotal.value_or(0);
        totals.servicesTotal += row.servicesTotal.value_or(0);
        totals.productsServicesTotal += row.productsServicesTotal.value_or(0);
    }
    // The average is taken from the unrounded sums, and each amount is then rounded to cents once,
    // so the average does not carry the rounding of the total.
    totals.averageTicket =
        totals.salesCount == 0 ? 0.0 : totals.productsServicesTotal / double(totals.salesCount);
    totals.productsTotal = roundToCents(totals.productsTotal);
    totals.servicesTotal = roundToCents(totals.servicesTotal);
    totals.productsServicesTotal = roundToCents(totals.productsServicesTotal);
    totals.averageTicket = roundToCents(totals.averageTicket);
    return totals;
}

std::vector<PaymentMethodLine> paymentMethodLines(const Json& payments,
                                                  const std::vector<PaymentMethod>& methods) {
    std::vector<PaymentMethodLine> lines;
    // A list that is not an array yields no lines.
    if (!payments.is_array())
        return lines;
    // Position 0 holds the row's total and is skipped, so an empty or one-element array yields no
    // lines. Example: [300, {"total": 200}, {"total": "100"}] gives k = 0 with 200 and k = 1 with
    // 100.
    for (std::size_t position = 1; position < payments.size(); ++position) {
        const Json& element = payments[position];
        const std::size_t k = position - 1;
        PaymentMethodLine line;
        if (element.is_object()) {
            const auto found = element.find("total");
            // An object without "total", or with an unreadable one, counts as 0.
            line.amount = found == element.end() ? 0.0 : numberIn(*found).value_or(0.0);
        } else {
            line.amount = numberIn(element).value_or(0.0);
        }
        // idAt gives nullopt for a bare number, so such an element is named by its position.
        const auto id = idAt(element, "company_payment_method_id");
        const auto byId = id ? std::ranges::find(methods, id, &PaymentMethod::id) : methods.end();
        if (byId != methods.end())
            line.name = byId->name.value_or("");
        else if (k < methods.size())
            line.name = methods[k].name.value_or("");
        else
            line.name = textAt(element, "name").value_or("");
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace pdv::core
