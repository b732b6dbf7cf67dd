/*
 * Keeps the running figures of the payment dialog for one cart: subtotal, item discounts, general
 * discount, the fixed total and what is still due. The constructor sums the rows.
 * applyGeneralDiscount recomputes the fixed total and subtracts the recorded payments again.
 * addPayment and removePayment move totalPrice_ by each amount and keep paymentList_ and
 * paymentLines_ in step, index for index. Decisions round the due amount to cents first, so a
 * floating leftover such as 0.0000001 counts as zero. paymentLineText and paymentLineParts write
 * and read the fixed-width line shown for each payment.
 */
#include "core/sale/payment_figures.h"

#include "core/text/money_text.h"
#include "core/text/number_input.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

#include <algorithm>

namespace pdv::core {

namespace {

// Text already at or beyond the width is returned unchanged, never cut; the width is counted with
// utf8Length rather than by bytes.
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

// Only spaces are trimmed; tabs and newlines stay.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double amountOf(std::string_view text) {
    return readAmountText(text).value_or(0.0);
}

} // namespace

PaymentFigures::PaymentFigures(const std::vector<CartRow>& rows) {
    for (const CartRow& row : rows) {
        // The row figures are summed without rounding; only the total is rounded, once, after the
        // loop.
        subTotalPrice_ += row.quantity * row.amount;
        descPrice_ += row.discount;
        sendPriceTotal_ += row.quantity * row.amount - row.discount;
    }
    totalPriceFix_ = roundToCents(sendPriceTotal_);
    // totalPrice_ starts at the full total and falls by each payment; below zero it is change
    // owed.
    totalPrice_ = totalPriceFix_;
}

double PaymentFigures::paymentsSum() const {
    double sum = 0;
    for (const PaymentEntry& payment : paymentList_) {
        sum += payment.amount;
    }
    return sum;
}

double PaymentFigures::paid() const {
    // Paid is how far the total has fallen, so a cash overpayment shows in full: a total of 50
    // with 60 in cash gives 60.
    return totalPriceFix_ - totalPrice_;
}

double PaymentFigures::toPay() const {
    // A due of 0.004 rounds to 0 and shows as nothing to pay.
    return roundToCents(totalPrice_) > 0 ? totalPrice_ : 0.0;
}

std::optional<double> PaymentFigures::change() const {
    if (roundToCents(totalPrice_) < 0) {
        // Total 50 with 60 in cash leaves totalPrice_ at −10, so the change is 10.
        return -totalPrice_;
    }
    return std::nullopt;
}

bool PaymentFigures::canFinish() const {
    return roundToCents(totalPrice_) <= 0;
}

bool PaymentFigures::canChangeGeneralDiscount() const {
    // The general discount is locked only when the due is settled exactly; while money is still
    // due, or change is owed, it can still change.
    return roundToCents(totalPrice_) != 0;
}

bool PaymentFigures::applyGeneralDiscount(double discount) {
    // Written as !(discount >= 0) so that NaN is refused along with negatives.
    if (!(discount >= 0) || roundToCents(discount) > roundToCents(generalDiscountMaximum())) {
        return false;
    }
    descSale_ = discount;
    totalPriceFix_ = subTotalPrice_ - descPrice_ - discount;
    // Payments already recorded are subtracted again, so a discount applied after paying leaves
    // the due consistent with them.
    totalPrice_ = totalPriceFix_ - paymentsSum();
    return true;
}

std::string PaymentFigures::amountFieldText() const {
    if (roundToCents(totalPrice_) <= 0) {
        return "0,00";
    }
    return fixedCommaText(totalPrice_, 2);
}

bool PaymentFigures::isMethodEnabled(std::string_view methodName,
                                     std::string_view amountText) const {
    const double due = roundToCents(totalPrice_);
    // A blank field or a settled sale disables every method.
    if (due <= 0 || trimmed(amountText).empty()) {
        return false;
    }
    // Only the cash method may take more than is due. With 30,00 due and 40 typed, only cash is
    // enabled.
    return !(amountOf(amountText) > due && methodName != cashMethodName);
}

bool PaymentFigures::addPayment(const Payment& method, std::string_view amountText,
                                std::string parcels) {
    // A method without an id is refused; one without a name is checked and shown as empty text.
    const std::string_view name = method.name ? std::string_view(*method.name) : "";
    if (!method.id || !isMethodEnabled(name, amountText)) {
        return false;
    }
    // The shown line keeps the typed text with "," turned into ".", while the list keeps the
    // parsed amount.
    std::string typed(trimmed(amountText));
    std::ranges::replace(typed, ',', '.');
    const double amount = amountOf(amountText);
    paymentList_.push_back(PaymentEntry{.company_payment_method_id = *method.id,
                                        .amount = amount,
                                        .change = 0,
                                        .parcels = std::move(parcels)});
    paymentLines_.push_back(paymentLineText(name, typed));
    totalPrice_ -= amount;
    return true;
}

bool PaymentFigures::removePayment(std::size_t index) {
    if (index >= paymentList_.size()) {
        return false;
    }
    // The list's parsed amount is added back, not the line text, which undoes exactly what
    // addPayment subtracted.
    totalPrice_ += paymentList_[index].amount;
    paymentList_.erase(paymentList_.begin() + static_cast<std::ptrdiff_t>(index));
    paymentLines_.erase(paymentLines_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::vector<PaymentSummaryLine> PaymentFigures::summary() const {
    auto line = [](const char* label, double value) {
        return PaymentSummaryLine{label, value, moneyText(value)};
    };
    std::vector<PaymentSummaryLine> lines = {
        line("SUBTOTAL", subTotalPrice_),
        line("DESCONTO NOS ITENS", roundToCents(descPrice_)),
        line("DESCONTO GERAL", roundToCents(descSale_)),
        line("TOTAL", totalPriceFix_),
        line("PAGO", paid()),
        line("A PAGAR", toPay()),
    };
    // The TROCO line is added only when change() has a value.
    if (const auto owed = change()) {
        lines.push_back(line("TROCO", *owed));
    }
    return lines;
}

SaleAmounts PaymentFigures::amounts() const {
    return {subTotalPrice_, descPrice_, descSale_, totalPriceFix_};
}

std::string paymentLineText(std::string_view methodName, std::string_view amountText) {
    std::string amount(amountText);
    std::ranges::replace(amount, ',', '.');
    // The name is cut or padded to 20, then comes "R$", then the amount right-aligned in 10 and
    // padded to 20. "Pix" with "12,50" gives "Pix", 17 spaces, "R$", 5 spaces, "12.50" and 10
    // spaces.
    return padRight(std::string(utf8Prefix(methodName, 20)), 20) + "R$" +
           padRight(padLeft(std::move(amount), 10), 20);
}

PaymentLineParts paymentLineParts(std::string_view line) {
    const std::string_view head = utf8Prefix(line, 20);
    // Everything after the 20-character head is the amount, with "." turned back into "," for
    // display.
    std::string value(trimmed(line.substr(head.size())));
    std::ranges::replace(value, '.', ',');
    return {std::string(trimmed(head)), std::move(value)};
}

} // namespace pdv::core
