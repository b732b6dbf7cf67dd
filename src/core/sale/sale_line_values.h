#pragma once

#include "core/models/sale.h"
#include "core/sale/line_value.h"

#include <vector>

namespace pdv::core {

// The values of a stored sale's lines, for everything that shows or sends them after the sale
// was posted (the CF-e, the receipt, the sale details), by the same rule as the cart.

// A line's value from its quantity, unit price and discount (lineValue); a combo line's too.
LineValue saleItemValue(const SaleItem& item);

// A combo line's components, each with its quantity, unit price, discount and value, adding up to
// the combo line's value. Each component's part is its stored "subtotal" (the catalogue's part
// of one combo in sales posted before the components were shared), so the shares follow the
// stored parts and a sale posted with shared components gives them back unchanged.
std::vector<ComponentLine> comboComponentLines(const SaleItem& combo);

// The change the customer got: the payments less the sale's total, when above 0.
Cents saleChange(const Sale& sale);

// The sale's payments as a fiscal document that covers `documentTotal` of the sale (the CF-e
// leaves services out) lists them: the change comes out of the cash payments (code "01", the last
// first), what is left of each payment is taken in proportion to cover the document's total, and
// the change goes back onto the cash payments it came from. So the amounts add up to the
// document's total plus the real change, the device's vTroco is the change the customer got, and
// a payment of 0 is left out (one remains). Payments that do not reach the document's total are
// listed as they were (the device then refuses the document).
std::vector<SalePayment> documentPayments(const Sale& sale, Cents documentTotal);

} // namespace pdv::core
