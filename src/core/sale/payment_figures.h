#pragma once

#include "core/models/lookup_records.h"
#include "core/sale/cart_row.h"
#include "core/sale/payment_entry.h"
#include "core/sale/sale_body.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

inline constexpr const char* cashMethodName = "Dinheiro";
inline constexpr const char* creditCardMethodName = "Cartão de Crédito";

// One line of the payment dialog's summary box, its figure in the money form.
struct PaymentSummaryLine {
    std::string label; // "SUBTOTAL", "DESCONTO NOS ITENS", ... as shown
    double value = 0;
    std::string text; // moneyText(value)

    bool operator==(const PaymentSummaryLine&) const = default;
};

// The two parts of a payment's line in the dialog's list.
struct PaymentLineParts {
    std::string title; // the method name (the first 20 characters of the display text, trimmed)
    std::string value; // the rest, trimmed, with "." replaced by ","

    bool operator==(const PaymentLineParts&) const = default;
};

// The figures of the payment dialog, from the cart's rows when it opens. Every check of what is
// due uses the value rounded to two decimals (roundToCents), so floating leftovers such as
// 0.000000001 never keep the sale from finishing.
class PaymentFigures {
public:
    explicit PaymentFigures(const std::vector<CartRow>& rows);

    // "SUBTOTAL": the sum of quantity × amount.
    double subTotalPrice() const { return subTotalPrice_; }
    // "DESCONTO NOS ITENS": the sum of the rows' discounts.
    double itemDiscounts() const { return descPrice_; }
    // "DESCONTO GERAL": the general discount, 0 when the dialog opens.
    double generalDiscount() const { return descSale_; }
    // "TOTAL": subtotal − item discounts − general discount (rounded to cents when the dialog
    // opens; not rounded again after a general discount).
    double total() const { return totalPriceFix_; }
    // What is still due: the total minus the payments listed; negative when more was paid.
    double due() const { return totalPrice_; }
    // The rows' sum of quantity × amount − discount, never rounded.
    double sendPriceTotal() const { return sendPriceTotal_; }

    // "PAGO": total − due. "A PAGAR": the due when its rounded value is above 0, otherwise 0.
    // "TROCO": −due, only while the rounded due is below 0.
    double paid() const;
    double toPay() const;
    std::optional<double> change() const;

    // "Finalizar venda" is enabled while the rounded due is 0 or less.
    bool canFinish() const;
    // The "DESCONTO GERAL" line opens the discount dialog while the rounded due is not 0.
    bool canChangeGeneralDiscount() const;
    // The discount dialog's maximum for the general discount: the total now, after any general
    // discount in force.
    double generalDiscountMaximum() const { return totalPriceFix_; }
    // A general discount d replaces the one in force: total = subtotal − item discounts − d, and
    // the due is recomputed from the payments listed. False (nothing changes) for a negative d or
    // one above the maximum (compared in cents).
    bool applyGeneralDiscount(double discount);

    // The text the amount field gets when the dialog opens and after every change of the due: the
    // due with two decimals and a comma (55.5 -> "55,50"), or "0,00" while the rounded due is 0
    // or less.
    std::string amountFieldText() const;

    // The enabled rule of a method button for what the amount field holds: disabled while the
    // rounded due is 0 or less or the field is empty; disabled when the amount (comma as the
    // decimal point, blanks ignored; not a number counts as 0) is above the rounded due and the
    // method is not exactly "Dinheiro" (only cash takes more than is due: the excess is change).
    bool isMethodEnabled(std::string_view methodName, std::string_view amountText) const;

    // Adds a payment of the amount field's text by the method: the entry's
    // "company_payment_method_id" is the method's id, "amount" the text read as a number (0 when
    // it is not one), "change" 0 and "parcels" the card's instalment count or " ". The due drops
    // by the amount, not rounded. False (nothing added) when the method has no id or its button
    // is disabled for that text.
    bool addPayment(const Payment& method, std::string_view amountText, std::string parcels = " ");
    // The delete button of a payment: its amount is due again. False for an index out of range.
    bool removePayment(std::size_t index);

    const std::vector<PaymentEntry>& payments() const { return paymentList_; }
    // One display text per payment, same order (see paymentLineText).
    const std::vector<std::string>& paymentLines() const { return paymentLines_; }

    // The summary box, top to bottom: "SUBTOTAL", "DESCONTO NOS ITENS", "DESCONTO GERAL",
    // "TOTAL", "PAGO", "A PAGAR", and "TROCO" only while there is change.
    std::vector<PaymentSummaryLine> summary() const;

    // What the sale posts: "subtotal", the item and general discounts, and what is due.
    SaleAmounts amounts() const;

private:
    double paymentsSum() const;

    double subTotalPrice_ = 0;
    double descPrice_ = 0;
    double descSale_ = 0;
    double totalPriceFix_ = 0;
    double totalPrice_ = 0;
    double sendPriceTotal_ = 0;
    std::vector<PaymentEntry> paymentList_;
    std::vector<std::string> paymentLines_;
};

// A payment's display text: the method name cut to 20 characters and padded with spaces to 20,
// then "R$", then the amount text (as typed, "," replaced by ".") padded on the left with spaces
// to 10 characters and on the right to 20.
std::string paymentLineText(std::string_view methodName, std::string_view amountText);
// The list's title and value of such a text.
PaymentLineParts paymentLineParts(std::string_view line);

} // namespace pdv::core
