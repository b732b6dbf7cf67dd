#pragma once

#include "core/models/lookup_records.h"
#include "core/payment/card_payment.h"
#include "core/payment/payment_entry.h"
#include "core/sale/cart_row.h"
#include "core/sale/sale_body.h"
#include "core/text/money_cents.h"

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

// The figures of the payment dialog, from the cart's rows when it opens. Every figure is a whole
// number of cents: the subtotal is the sum of the rows' gross values and the item discounts the
// sum of their discounts (each row's value computed once, lineValue), the payments are read to the
// cent as typed, and what is due is their exact difference, so no floating leftover ever keeps the
// sale from finishing or shows a cent that is not there.
class PaymentFigures {
public:
    explicit PaymentFigures(const std::vector<CartRow>& rows);

    // "SUBTOTAL": the sum of the rows' gross values (quantity × amount, each to the cent).
    double subTotalPrice() const { return amountOf(gross_); }
    // "DESCONTO NOS ITENS": the sum of the rows' discounts.
    double itemDiscounts() const { return amountOf(itemDiscounts_); }
    // "DESCONTO GERAL": the general discount, 0 when the dialog opens.
    double generalDiscount() const { return amountOf(generalDiscount_); }
    // "TOTAL": subtotal − item discounts − general discount: what the customer pays.
    double total() const { return amountOf(totalCents()); }
    // What is still due: the total minus the payments listed; negative when more was paid.
    double due() const { return amountOf(dueCents()); }

    Cents totalCents() const { return gross_ - itemDiscounts_ - generalDiscount_; }
    Cents dueCents() const { return totalCents() - paymentsCents(); }

    // "PAGO": the payments. "A PAGAR": the due when above 0, otherwise 0. "TROCO": −due, only
    // while the due is below 0 (only cash takes more than is due).
    double paid() const;
    double toPay() const;
    std::optional<double> change() const;

    // "Finalizar venda" is enabled while the due is 0 or less.
    bool canFinish() const;
    // The "DESCONTO GERAL" line opens the discount dialog while something is still due. Once the
    // sale is paid (or there is change) a new general discount could only turn a payment into
    // change; the operator removes a payment first.
    bool canChangeGeneralDiscount() const;
    // The discount dialog's maximum for the general discount: what is still due, never less than
    // 0. A larger discount would leave the payments above the total: change given on a card and a
    // sale posted with payments beyond its total. With nothing paid it is the total now, after any
    // general discount in force.
    double generalDiscountMaximum() const;
    // A general discount d replaces the one in force: total = subtotal − item discounts − d, and
    // the due is recomputed from the payments listed. False (nothing changes) for a negative d or
    // one above the maximum (compared in cents).
    bool applyGeneralDiscount(double discount);

    // The text the amount field gets when the dialog opens and after every change of the due: the
    // due with two decimals and a comma (55.5 -> "55,50"), or "0,00" while it is 0 or less.
    std::string amountFieldText() const;

    // The enabled rule of a method button for what the amount field holds: disabled while the due
    // is 0 or less or the field is empty; disabled when the amount (comma as the decimal point,
    // blanks ignored; not a number counts as 0; read to the cent) is above the due and the method
    // is not exactly "Dinheiro" (only cash takes more than is due: the excess is change).
    bool isMethodEnabled(std::string_view methodName, std::string_view amountText) const;

    // Adds a payment of the amount field's text by the method: the entry's
    // "company_payment_method_id" is the method's id, "amount" the text read to the cent (0 when
    // it is not a number), "change" 0 and "parcels" the card's instalment count or " ". The due
    // drops by the amount. False (nothing added) when the method has no id or its button is
    // disabled for that text.
    bool addPayment(const PaymentMethod& method, std::string_view amountText,
                    std::string parcels = " ");
    // Adds a card payment as the card dialog confirmed it: "parcels" the instalment count, with
    // the brand id and the NSU; its note shows the instalments and the brand. False (nothing
    // added) as for addPayment, or when the brand id is not a number.
    bool addCardPayment(const PaymentMethod& method, std::string_view amountText,
                        const PaymentDetails& card);
    // The delete button of a payment: its amount is due again. False for an index out of range.
    bool removePayment(std::size_t index);

    const std::vector<PaymentEntry>& payments() const { return paymentList_; }
    // One display text per payment, same order (see paymentLineText).
    const std::vector<std::string>& paymentLines() const { return paymentLines_; }
    // One note per payment, same order: a card payment's instalments and brand ("3x Visa"),
    // empty for other methods.
    const std::vector<std::string>& paymentNotes() const { return paymentNotes_; }

    // The summary box, top to bottom: "SUBTOTAL", "DESCONTO NOS ITENS", "DESCONTO GERAL",
    // "TOTAL", "PAGO", "A PAGAR", and "TROCO" only while there is change.
    std::vector<PaymentSummaryLine> summary() const;

    // What the sale posts: "subtotal", the item and general discounts, and what is due.
    SaleAmounts amounts() const;

private:
    Cents paymentsCents() const;

    Cents gross_ = 0;
    Cents itemDiscounts_ = 0;
    Cents generalDiscount_ = 0;
    std::vector<PaymentEntry> paymentList_;
    std::vector<std::string> paymentLines_;
    std::vector<std::string> paymentNotes_;
};

// A payment's display text: the method name cut to 20 characters and padded with spaces to 20,
// then "R$", then the amount text (as typed, "," replaced by ".") padded on the left with spaces
// to 10 characters and on the right to 20.
std::string paymentLineText(std::string_view methodName, std::string_view amountText);
// The list's title and value of such a text.
PaymentLineParts paymentLineParts(std::string_view line);

} // namespace pdv::core
