/*
 * Turns cart rows, payments and header figures into the JSON body of a posted sale. Ordinary rows
 * map one to one. A combo row is read component by component, and its value is split among the
 * components by shareCombo. The header figures go through whole cents.
 */
#include "core/sale/sale_body.h"

#include "core/models/field_reader.h"
#include "core/sale/cart.h"
#include "core/sale/item_kind.h"
#include "core/sale/line_value.h"

namespace pdv::core {

namespace {

// A missing key or a non-object yields a shared static null. Chained lookups such as
// under(under(c, "item"), "price") therefore never throw, and the returned reference stays valid.
const Json& under(const Json& value, const char* key) {
    static const Json null;
    if (!value.is_object()) {
        return null;
    }
    const auto it = value.find(key);
    return it == value.end() ? null : *it;
}

// Numbers pass through and text goes to parseDecimalText; anything else, null included, is empty.
std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return parseDecimalText(value.get<std::string>());
    }
    return std::nullopt;
}

Json ordinaryLine(const CartRow& row) {
    const LineValue value = cartRowValue(row);
    Json line = Json::object();
    line["item_type"] = row.item_type;
    line["item_id"] = row.item_id;
    // The unit price is rounded to cents; the discount and subtotal come from cartRowValue in
    // cents.
    line["price"] = amountOf(centsOf(row.amount));
    line["qty"] = row.quantity;
    line["discount"] = amountOf(value.discount);
    line["subtotal"] = amountOf(value.value);
    return line;
}

// Fails on the first unreadable component, before any child is built.
std::expected<Json, std::string> comboLine(const CartRow& row) {
    if (!row.items.is_array()) {
        return std::unexpected("combo " + std::to_string(row.item_id) +
                               ": its components are not a list");
    }
    std::vector<ComponentInput> parts;
    for (const Json& component : row.items) {
        const std::optional<double> qty = numberOf(under(component, "qty"));
        if (!qty) {
            return std::unexpected("combo " + std::to_string(row.item_id) +
                                   ": a component without a numeric \"qty\"");
        }
        const auto part = numberOf(under(component, "subtotal"));
        const auto price = numberOf(under(under(component, "item"), "price"));
        // A combo line of quantity 2 with a component "qty" of 3 posts 6 of that component. A
        // missing "subtotal" weighs 0, and a missing price gives a list gross of 0.
        parts.push_back({.quantity = row.quantity * *qty,
                         .weight = part ? centsOf(*part) : 0,
                         .listGross = price ? lineValue(*qty, *price).gross : 0});
    }
    // The combo's value shared among its components in proportion to their parts: the
    // components' lines add up to the combo to the cent.
    const LineValue value = lineValue(row.quantity, row.amount);
    const std::vector<ComponentLine> shares = shareCombo(value.value, parts);
    Json children = Json::array();
    // shares is read by index alongside parts and row.items.
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Json& item = under(row.items[i], "item");
        Json child = Json::object();
        child["item_type"] = under(item, "type");
        child["item_id"] = under(item, "id");
        child["price"] = centsText(shares[i].unitPrice);
        child["qty"] = parts[i].quantity;
        // No discount is written as the integer 0; any other discount is written as an amount.
        child["discount"] = shares[i].discount == 0 ? Json(0) : Json(amountOf(shares[i].discount));
        child["subtotal"] = centsText(shares[i].value);
        child["parent_id"] = row.item_id;
        children.push_back(std::move(child));
    }
    Json line = Json::object();
    line["item_type"] = "Combo";
    line["item_id"] = row.item_id;
    line["price"] = amountOf(centsOf(row.amount));
    line["qty"] = row.quantity;
    // The combo's own line carries no discount; its subtotal is quantity × amount by lineValue.
    line["discount"] = 0;
    line["subtotal"] = amountOf(value.value);
    line["children_attributes"] = std::move(children);
    return line;
}

} // namespace

std::expected<Json, std::string> saleItemsBody(const std::vector<CartRow>& rows) {
    Json lines = Json::array();
    // Two passes put every ordinary line ahead of every combo. The first combo that fails discards
    // the whole list.
    for (const CartRow& row : rows) {
        if (!isCombo(row)) {
            lines.push_back(ordinaryLine(row));
        }
    }
    for (const CartRow& row : rows) {
        if (isCombo(row)) {
            auto line = comboLine(row);
            if (!line) {
                return std::unexpected(line.error());
            }
            lines.push_back(std::move(*line));
        }
    }
    return lines;
}

Json salePaymentsBody(const std::vector<PaymentEntry>& payments) {
    Json list = Json::array();
    for (const PaymentEntry& payment : payments) {
        Json entry = Json::object();
        entry["company_payment_method_id"] = payment.company_payment_method_id;
        entry["amount"] = payment.amount;
        entry["change"] = payment.change;
        entry["parcels"] = payment.parcels;
        // Card fields are written only when a card brand id is set.
        if (payment.card_brand_id) {
            entry["card_brand_id"] = *payment.card_brand_id;
            entry["nsu"] = payment.nsu;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

SaleHeader withAmounts(SaleHeader header, const SaleAmounts& amounts) {
    // Each figure is rounded to cents before adding, so total is exactly subtotal − discount. A
    // subtotal of 50.00 with item discounts of 5.00 and a general discount of 2.50 gives discount
    // 7.50 and total 42.50.
    const Cents subtotal = centsOf(amounts.subtotal);
    const Cents discount = centsOf(amounts.itemDiscounts) + centsOf(amounts.generalDiscount);
    header.subtotal = amountOf(subtotal);
    header.discount = amountOf(discount);
    header.total = amountOf(subtotal - discount);
    return header;
}

std::expected<Json, std::string> postSalesBody(const SaleHeader& header,
                                               const std::vector<CartRow>& rows,
                                               const std::vector<PaymentEntry>& payments) {
    // A failing item list fails the whole body.
    auto items = saleItemsBody(rows);
    if (!items) {
        return std::unexpected(items.error());
    }
    Json body = Json::object();
    // A sale without a customer sends JSON null.
    body["customer_id"] = header.customer_id ? Json(*header.customer_id) : Json(nullptr);
    body["total"] = header.total;
    body["payment_condition"] = 1;
    body["subtotal"] = header.subtotal;
    body["discount"] = header.discount;
    body["cashier_id"] = header.cashier_id;
    body["salesman_id"] = header.salesman_id;
    body["sale_items"] = std::move(*items);
    body["sale_payments"] = salePaymentsBody(payments);
    return body;
}

} // namespace pdv::core
