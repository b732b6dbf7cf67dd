#pragma once

#include "core/json.h"
#include "core/payment/payment_entry.h"
#include "core/sale/cart_row.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The figures of a sale as the payment dialog assembles them.
struct SaleHeader {
    std::optional<std::int64_t> customer_id; // null for a counter sale
    double total = 0;
    double subtotal = 0;
    double discount = 0;
    std::int64_t cashier_id = 0;
    std::int64_t salesman_id = 0;

    bool operator==(const SaleHeader&) const = default;
};

// The figures of a sale paid in the payment dialog.
struct SaleAmounts {
    double subtotal = 0;        // the rows' sum of quantity × amount
    double itemDiscounts = 0;   // the rows' sum of discounts
    double generalDiscount = 0; // the payment dialog's general discount
    double total = 0;           // what is due: the dialog's "TOTAL"

    bool operator==(const SaleAmounts&) const = default;
};

// The header with the posted figures of a sale, in whole cents: "subtotal" as given (the sum of
// the lines' gross values), "discount" the item discounts plus the general discount, and "total"
// subtotal − discount, what the customer pays. So the stored sale, the register's position and
// the fiscal documents agree with the payments when a general discount was given.
SaleHeader withAmounts(SaleHeader header, const SaleAmounts& amounts);

// The "sale_items" list: one object per line that is not a "Combo", in cart order, then one per
// "Combo" line, in cart order, with its components under "children_attributes". A line's
// "price" is its unit price to the cent, "discount" its discount and "subtotal" its value
// (lineValue: quantity × price rounded half to even, less the discount). A component's "qty" is
// the line quantity × the component's "qty" and "parent_id" the combo's item id; the combo's
// value is shared among its components in proportion to their "subtotal" (their part of one
// combo), so the components add up to the combo to the cent; each component's "subtotal" is its
// share and its "price" the share per unit (numeric text, as the catalogue writes prices), with
// "discount" 0 unless the share per unit is not a whole cent (then the price is rounded up and
// the few cents above the share are its discount). Fails with a reason when a combo's components
// cannot be read (not a list, or a "qty" that is not a number or numeric text), since a wrong
// quantity must never reach the stock.
std::expected<Json, std::string> saleItemsBody(const std::vector<CartRow>& rows);

// The "sale_payments" list, in order: "company_payment_method_id", "amount", "change",
// "parcels", and for a card payment "card_brand_id" and "nsu" (the text as typed, may be empty).
Json salePaymentsBody(const std::vector<PaymentEntry>& payments);

// The whole body of a posted sale, keys in order: "customer_id", "total", "payment_condition" (1),
// "subtotal", "discount", "cashier_id", "salesman_id", "sale_items", "sale_payments".
std::expected<Json, std::string> postSalesBody(const SaleHeader& header,
                                               const std::vector<CartRow>& rows,
                                               const std::vector<PaymentEntry>& payments);

} // namespace pdv::core
