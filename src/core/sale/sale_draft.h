#pragma once

#include "core/models/sale.h"
#include "core/payment/payment_entry.h"
#include "core/payment/payment_figures.h"
#include "core/sale/cart_row.h"
#include "core/sale/sale_body.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pdv::core {

// A sale as the payment dialog hands it to `PaymentController.create`: the posted figures, the
// cart's rows and the payments, in order.
struct SaleDraft {
    SaleHeader header;
    std::vector<CartRow> rows;
    std::vector<PaymentEntry> payments;
    // The change to give, as the payment dialog's "TROCO" showed it; none without change.
    std::optional<double> change;

    bool operator==(const SaleDraft&) const = default;
};

// The draft of a paid payment dialog: the header's figures from `withAmounts` (the general
// discount posted), the rows and the payments as listed.
SaleDraft saleDraft(const PaymentFigures& figures, const std::vector<CartRow>& rows,
                    std::optional<std::int64_t> customerId, std::int64_t cashierId,
                    std::int64_t salesmanId);

// Two drafts of the same cart: the same header (register, salesman, customer, figures) and rows,
// whatever the payments. While a post's outcome is unknown, such a draft is not posted again.
bool sameCart(const SaleDraft& a, const SaleDraft& b);

// Whether a sale the backend keeps looks like the draft: not cancelled, of the same register,
// salesman and customer (a counter sale has none), the same total to the cent, and the same
// lines (item id and quantity, in any order). Used when a post's outcome is unknown, to point the
// operator at the sale that may already be stored; the operator decides.
bool looksLikeDraft(const Sale& stored, const SaleDraft& draft);

} // namespace pdv::core
