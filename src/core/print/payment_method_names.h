#pragma once

#include <string_view>

namespace pdv::core::print {

// The name the fiscal receipt prints for a payment-method code of the fiscal standard (cMP of a
// CF-e, tPag of an NFC-e); a code not in the table gives the empty text.
std::string_view paymentMethodName(std::string_view code);

} // namespace pdv::core::print
