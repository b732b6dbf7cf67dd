/*
 * Builds a sale draft from the payment figures and compares drafts with each other and with stored
 * sales. Lines are compared as sorted (item id, quantity in thousandths) pairs. Line order and
 * floating noise in weighed quantities therefore do not matter.
 */
#include "core/sale/sale_draft.h"

#include "core/text/money_cents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pdv::core {

namespace {

// (item id, quantity in thousandths) of each line, sorted: quantities of weighed rows have three
// decimals.
std::vector<std::pair<std::int64_t, std::int64_t>> lineKeys(const std::vector<CartRow>& rows) {
    std::vector<std::pair<std::int64_t, std::int64_t>> keys;
    for (const CartRow& row : rows) {
        // Quantity 0.75 gives 750, and 2 gives 2000.
        keys.emplace_back(row.item_id, std::llround(row.quantity * 1000));
    }
    std::ranges::sort(keys);
    return keys;
}

std::vector<std::pair<std::int64_t, std::int64_t>> lineKeys(const std::vector<SaleItem>& items) {
    std::vector<std::pair<std::int64_t, std::int64_t>> keys;
    for (const SaleItem& item : items) {
        // A stored item without an item id keys as 0.
        keys.emplace_back(item.itemId.value_or(0), std::llround(item.qty * 1000));
    }
    std::ranges::sort(keys);
    return keys;
}

std::optional<std::int64_t> salesmanId(const Sale& sale) {
    // No salesman object, or no integer "id", gives empty. Empty never equals the draft's salesman
    // id, so looksLikeDraft answers false.
    if (!sale.salesman || !sale.salesman->is_object()) {
        return std::nullopt;
    }
    const auto id = sale.salesman->find("id");
    if (id == sale.salesman->end() || !id->is_number_integer()) {
        return std::nullopt;
    }
    return id->get<std::int64_t>();
}

} // namespace

SaleDraft saleDraft(const PaymentFigures& figures, const std::vector<CartRow>& rows,
                    std::optional<std::int64_t> customerId, std::int64_t cashierId,
                    std::int64_t salesmanId) {
    SaleHeader header{
        .customer_id = customerId, .cashier_id = cashierId, .salesman_id = salesmanId};
    // withAmounts rounds the header to cents; the payments and change come straight from the
    // figures.
    return {withAmounts(header, figures.amounts()), rows, figures.payments(), figures.change()};
}

bool sameCart(const SaleDraft& a, const SaleDraft& b) {
    // Payments and change are left out, so the same cart paid another way counts as the same.
    return a.header == b.header && a.rows == b.rows;
}

bool looksLikeDraft(const Sale& stored, const SaleDraft& draft) {
    if (stored.status == "DELETED" || stored.canceledAt) {
        return false;
    }
    // An absent customer reads as 0 on both sides, so two counter sales match.
    const std::int64_t storedCustomer = stored.customerId.value_or(0);
    const std::int64_t draftCustomer = draft.header.customer_id.value_or(0);
    return stored.cashierId.value_or(0) == draft.header.cashier_id &&
           salesmanId(stored) == draft.header.salesman_id && storedCustomer == draftCustomer &&
           centsOf(stored.total) == centsOf(draft.header.total) &&
           lineKeys(stored.saleItems) == lineKeys(draft.rows);
}

} // namespace pdv::core
