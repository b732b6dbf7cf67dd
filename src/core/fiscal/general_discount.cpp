/*
 * Finds the sale's general discount, which is the sale discount beyond its line discounts, and the
 * share of it that falls on the CF-e. Only product and combo lines go into the CF-e.
 * cfeGeneralDiscountCents builds on generalDiscountCents and caps its result by cfeLinesValue, and
 * cfeTotal subtracts that share from the lines' sum.
 */
#include "core/fiscal/general_discount.h"

#include "core/models/sale.h"
#include "core/sale/sale_line_values.h"

#include <algorithm>

namespace pdv::core {

namespace {

bool isInCfe(const SaleItem& item) {
    return item.itemType == "Product" || item.itemType == "Combo";
}

} // namespace

Cents cfeLinesValue(const Sale& sale) {
    Cents sum = 0;
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Product") {
            // A combo is counted by the values of its component lines, since those are the lines
            // the CF-e writes.
            sum += saleItemValue(item).value;
        } else if (item.itemType == "Combo") {
            for (const ComponentLine& component : comboComponentLines(item)) {
                sum += component.value;
            }
        }
    }
    return sum;
}

Cents generalDiscountCents(const Sale& sale) {
    Cents lineDiscounts = 0;
    for (const SaleItem& item : sale.saleItems) {
        lineDiscounts += saleItemValue(item).discount;
    }
    // Line discounts larger than the sale discount give 0, never a negative discount.
    return std::max<Cents>(0, centsOf(sale.discount) - lineDiscounts);
}

double generalDiscountOf(const Sale& sale) {
    return amountOf(generalDiscountCents(sale));
}

Cents cfeGeneralDiscountCents(const Sale& sale) {
    const Cents general = generalDiscountCents(sale);
    if (general <= 0) {
        return 0;
    }
    Cents all = 0;
    Cents onCfe = 0;
    for (const SaleItem& item : sale.saleItems) {
        const Cents value = saleItemValue(item).value;
        all += value;
        if (isInCfe(item)) {
            onCfe += value;
        }
    }
    if (all <= 0 || onCfe <= 0) {
        return 0;
    }
    // The share follows onCfe / all: for example, a general discount of 300 with 6000 on CF-e
    // lines out of 9000 gives 300 × 6000 / 9000 = 200.
    const Cents share = onCfe >= all ? general : scaleHalfEven(general, onCfe, all);
    // Capped at the CF-e lines' own sum, which is floored at 0, so vCFe cannot go below zero.
    return std::clamp<Cents>(share, 0, std::max<Cents>(0, cfeLinesValue(sale)));
}

double cfeGeneralDiscountShare(const Sale& sale) {
    return amountOf(cfeGeneralDiscountCents(sale));
}

Cents cfeTotal(const Sale& sale) {
    return cfeLinesValue(sale) - cfeGeneralDiscountCents(sale);
}

} // namespace pdv::core
