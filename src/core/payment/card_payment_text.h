#pragma once

#include "core/models/sale_payment.h"

#include <string>

namespace pdv::core {

// What a stored card payment carries beside its amount, as the receipt, the sale details and the
// CSV show it: the instalments (a credit card's "3x"), the brand's name and "NSU " with the
// terminal's number, each when known, joined by spaces: "3x Visa NSU 004512". Empty for a payment
// that is not by card (its method's fiscal code is neither "03" nor "04" and it has no brand).
std::string cardPaymentText(const SalePayment& payment);

// Whether the payment is by card: a credit or debit method, or one posted with a brand.
bool isCardPayment(const SalePayment& payment);

} // namespace pdv::core
