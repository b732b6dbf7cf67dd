#pragma once

#include "core/json.h"
#include "core/sale/cart_row.h"
#include "core/sale/payment_entry.h"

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
};

// The "sale_items" list: one object per line that is not a "Combo", in cart order, then one per
// "Combo" line, in cart order, with its components under "children_attributes" (component "qty"
// = line quantity × component "qty", "discount" 0, "parent_id" = the combo's item id). Fails with
// a reason when a combo's components cannot be read (not a list, or a "qty" that is not a number
// or numeric text), since a wrong quantity must never reach the stock.
std::expected<Json, std::string> saleItemsBody(const std::vector<CartRow>& rows);

// The "sale_payments" list, in order.
Json salePaymentsBody(const std::vector<PaymentEntry>& payments);

// The whole body of a posted sale, keys in order: "customer_id", "total", "payment_condition" (1),
// "subtotal", "discount", "cashier_id", "salesman_id", "sale_items", "sale_payments".
std::expected<Json, std::string> postSalesBody(const SaleHeader& header,
                                               const std::vector<CartRow>& rows,
                                               const std::vector<PaymentEntry>& payments);

} // namespace pdv::core
