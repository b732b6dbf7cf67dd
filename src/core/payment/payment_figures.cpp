/*
 * Keeps the payment dialog's money in whole cents. The constructor sums the cart rows once. The
 * due is always recomputed from totalCents minus the listed payments, so there is no cached figure
 * to keep in step. Payments live in three parallel vectors: entries, display lines and notes.
 * addPayment, addCardPayment and removePayment change all three together, so one index means the
 * same payment in each. The free functions build a payment's display line and split it back into
 * title and value.
 */
#include "core/payment/payment_figures.h"

#include "core/sale/cart.h"
#include "core/text/money_text.h"
#include "core/text/number_input.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <charconv>

namespace pdv::core {

namespace {

// Width is counted in UTF-8 characters, not bytes, so "Cartão de Crédito" pads to the same 20
// columns as a plain ASCII name.
std::string padRight(std::string text, std::size_t width) {
    const std::size_t length = utf8Length(text);
    if (length < width) {
        text.append(width - length, ' ');
    }
    return text;
}

std::string padLeft(std::string text, std::size_t width) {
    const std::size_t length = utf8Length(text);
    if (length < width) {
        text.insert(0, width - length, ' ');
    }
    return text;
}

// Trims only spaces, not tabs or other blanks. Text made only of spaces becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text that cannot be read as an amount counts as 0 cents.
Cents typedCents(std::string_view text) {
    return centsOf(readAmountText(text).value_or(0.0));
}

} // namespace

// Gross and discount come from one cartRowValue call per row, so the two sums always use the same
// computed line value.
PaymentFigures::PaymentFigures(const std::vector<CartRow>& rows) {
    for (const CartRow& row : rows) {
        const LineValue value = cartRowValue(row);
        gross_ += value.gross;
        itemDiscounts_ += value.discount;
    }
}

Cents PaymentFigures::paymentsCents() const {
    Cents sum = 0;
    for (const PaymentEntry& payment : paymentList_) {
        // Each payment is converted to cents before summing, so floating leftovers never add up
        // across payments.
        sum += centsOf(payment.amount);
    }
    return sum;
}

double PaymentFigures::paid() const {
    return amountOf(paymentsCents());
}

double PaymentFigures::toPay() const {
    return amountOf(std::max<Cents>(dueCents(), 0));
}

std::optional<double> PaymentFigures::change() const {
    if (dueCents() < 0) {
        return amountOf(-dueCents());
    }
    return std::nullopt;
}

bool PaymentFigures::canFinish() const {
    return dueCents() <= 0;
}

bool PaymentFigures::canChangeGeneralDiscount() const {
    return dueCents() > 0;
}

double PaymentFigures::generalDiscountMaximum() const {
    return amountOf(std::max<Cents>(dueCents(), 0));
}

bool PaymentFigures::applyGeneralDiscount(double discount) {
    const Cents wanted = centsOf(discount);
    // The `!(discount >= 0)` form also rejects NaN, since any comparison with NaN is false. With
    // 1000 cents due, a discount of 10.00 is accepted and 10.01 is rejected.
    if (!(discount >= 0) || wanted > std::max<Cents>(dueCents(), 0)) {
        return false;
    }
    generalDiscount_ = wanted;
    return true;
}

std::string PaymentFigures::amountFieldText() const {
    if (dueCents() <= 0) {
        return "0,00";
    }
    // centsText writes a decimal point, which is turned into the comma the field uses.
    std::string text = centsText(dueCents());
    std::ranges::replace(text, '.', ',');
    return text;
}

bool PaymentFigures::isMethodEnabled(std::string_view methodName,
                                     std::string_view amountText) const {
    if (dueCents() <= 0 || trimmed(amountText).empty()) {
        return false;
    }
    // An amount equal to the due is accepted for any method. Only "Dinheiro" may go above it.
    return !(typedCents(amountText) > dueCents() && methodName != cashMethodName);
}

bool PaymentFigures::addPayment(const PaymentMethod& method, std::string_view amountText,
                                std::string parcels) {
    const std::string_view name = method.name ? std::string_view(*method.name) : "";
    // A method without an id is rejected before the enabled rule is even checked.
    if (!method.id || !isMethodEnabled(name, amountText)) {
        return false;
    }
    // The display line shows the amount as typed (trimmed), while the entry stores the value read
    // to the cent. For example, "50,5" is displayed as 50.5 but stored as 50.50.
    std::string typed(trimmed(amountText));
    std::ranges::replace(typed, ',', '.');
    paymentList_.push_back(PaymentEntry{.company_payment_method_id = *method.id,
                                        .amount = amountOf(typedCents(amountText)),
                                        .change = 0,
                                        .parcels = std::move(parcels)});
    paymentLines_.push_back(paymentLineText(name, typed));
    // An empty note keeps the notes vector the same length as the entries for non-card methods.
    paymentNotes_.emplace_back();
    return true;
}

bool PaymentFigures::addCardPayment(const PaymentMethod& method, std::string_view amountText,
                                    const PaymentDetails& card) {
    std::int64_t brandId = 0;
    // The whole brand id must parse. "12a" is rejected because end stops before the text's end,
    // and an empty id is rejected too. Nothing is added in either case because this check comes
    // before addPayment.
    const auto [end, error] =
        std::from_chars(card.creditId.data(), card.creditId.data() + card.creditId.size(), brandId);
    if (card.creditId.empty() || error != std::errc{} ||
        end != card.creditId.data() + card.creditId.size() ||
        !addPayment(method, amountText, card.parcelCount)) {
        return false;
    }
    // back() is the entry that addPayment just pushed, so the brand and NSU attach to this card
    // payment.
    paymentList_.back().card_brand_id = brandId;
    paymentList_.back().nsu = card.nsu;
    paymentNotes_.back() = cardPaymentNote(card);
    return true;
}

bool PaymentFigures::removePayment(std::size_t index) {
    if (index >= paymentList_.size()) {
        return false;
    }
    // The same index is erased from all three vectors to keep them aligned.
    paymentList_.erase(paymentList_.begin() + static_cast<std::ptrdiff_t>(index));
    paymentLines_.erase(paymentLines_.begin() + static_cast<std::ptrdiff_t>(index));
    paymentNotes_.erase(paymentNotes_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::vector<PaymentSummaryLine> PaymentFigures::summary() const {
    // Each line's number and its money text come from the same cents, so they cannot disagree.
    auto line = [](const char* label, Cents value) {
        return PaymentSummaryLine{label, amountOf(value), moneyText(amountOf(value))};
    };
    std::vector<PaymentSummaryLine> lines = {
        line("SUBTOTAL", gross_),
        line("DESCONTO NOS ITENS", itemDiscounts_),
        line("DESCONTO GERAL", generalDiscount_),
        line("TOTAL", totalCents()),
        line("PAGO", paymentsCents()),
        line("A PAGAR", std::max<Cents>(dueCents(), 0)),
    };
    // "TROCO" is appended only while more has been paid than the total.
    if (dueCents() < 0) {
        lines.push_back(line("TROCO", -dueCents()));
    }
    return lines;
}

SaleAmounts PaymentFigures::amounts() const {
    return {amountOf(gross_), amountOf(itemDiscounts_), amountOf(generalDiscount_),
            amountOf(totalCents())};
}

std::string paymentLineText(std::string_view methodName, std::string_view amountText) {
    std::string amount(amountText);
    std::ranges::replace(amount, ',', '.');
    // "Dinheiro" with "50,00" gives "Dinheiro", 12 spaces, "R$", 5 spaces, "50.00" and 10 spaces.
    return padRight(std::string(utf8Prefix(methodName, 20)), 20) + "R$" +
           padRight(padLeft(std::move(amount), 10), 20);
}

PaymentLineParts paymentLineParts(std::string_view line) {
    // The head is the first 20 characters. The value keeps "R$" and its inner padding, so the line
    // above splits into "Dinheiro" and "R$     50,00".
    const std::string_view head = utf8Prefix(line, 20);
    std::string value(trimmed(line.substr(head.size())));
    std::ranges::replace(value, '.', ',');
    return {std::string(trimmed(head)), std::move(value)};
}

} // namespace pdv::core
