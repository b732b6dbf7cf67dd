/*
 * Builds the one-line subject a dialog shows for a sale, joining the sale number, the customer and
 * the total with a middle dot.
 */
#include "core/shell/dialog_subject.h"

#include "core/text/money_text.h"

namespace pdv::core {

namespace {
constexpr const char* kSubjectSeparator = " \xC2\xB7 "; // " · "
}

std::string saleSubjectText(const Sale& sale) {
    std::string text = "Venda";
    // Without an id, the text starts with "Venda" alone.
    if (sale.id)
        text += " #" + std::to_string(*sale.id);
    // A missing name and an empty name both fall back to Sale::counterSaleName.
    const std::string customer = sale.customerName && !sale.customerName->empty()
                                     ? *sale.customerName
                                     : std::string(Sale::counterSaleName);
    text += kSubjectSeparator + customer;
    text += kSubjectSeparator + moneyText(sale.total);
    return text;
}

} // namespace pdv::core
