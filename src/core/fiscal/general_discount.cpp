#include "core/fiscal/general_discount.h"

#include "core/models/sale.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace pdv::core {

namespace {

double componentDiscounts(const SaleItem& item) {
    double sum = 0;
    for (const ItensCombo& component : item.items) {
        sum += component.discount;
    }
    return sum;
}

// What the customer pays for the line before the general discount.
double lineValue(const SaleItem& item) {
    return item.qty * item.price - item.discount - componentDiscounts(item);
}

bool isInCfe(const SaleItem& item) {
    return item.itemType == "Product" || item.itemType == "Combo";
}

long long cents(double value) {
    return std::llround(value * 100.0);
}

// The CF-e's own lines after their discounts, in cents, as the device adds them up: each line's
// quantity × unit price rounded to cents, less its discount.
long long cfeLinesCents(const Sale& sale) {
    long long sum = 0;
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Product") {
            sum += cents(item.qty * roundToCents(item.price)) - cents(item.discount);
        } else if (item.itemType == "Combo") {
            for (const ItensCombo& component : item.items) {
                sum += cents(component.qty * roundToCents(component.price)) -
                       cents(component.discount);
            }
        }
    }
    return sum;
}

} // namespace

double generalDiscountOf(const Sale& sale) {
    double lineDiscounts = 0;
    for (const SaleItem& item : sale.saleItems) {
        lineDiscounts += item.discount + componentDiscounts(item);
    }
    const double general = roundToCents(sale.discount - lineDiscounts);
    return general > 0 ? general : 0.0;
}

double cfeGeneralDiscountShare(const Sale& sale) {
    const double general = generalDiscountOf(sale);
    if (general <= 0) {
        return 0.0;
    }
    double all = 0;
    double onCfe = 0;
    for (const SaleItem& item : sale.saleItems) {
        const double value = lineValue(item);
        all += value;
        if (isInCfe(item)) {
            onCfe += value;
        }
    }
    if (!(all > 0) || !(onCfe > 0)) {
        return 0.0;
    }
    const double share = roundToCents(general * std::min(1.0, onCfe / all));
    const double ceiling = static_cast<double>(std::max(0LL, cfeLinesCents(sale))) / 100.0;
    return std::min(share, ceiling);
}

} // namespace pdv::core
