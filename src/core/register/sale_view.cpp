/*
 * Turns a sale into the texts, buttons and tables of the register's sales list and of the sale
 * details. saleBadge maps the status once, and both status labels are derived from it, so a status
 * it does not know gets no label in either place. The items table and the payments table each end
 * with a TOTAL row built from the sale's own figures, while each item line's discount and subtotal
 * come from saleItemValue. The fiscal button and the summary's extra groups both depend on
 * isDeleted and hasAccessKey.
 */
#include "core/register/sale_view.h"

#include "core/register/cash_texts.h"
#include "core/sale/sale_line_values.h"
#include "core/text/date_text.h"
#include "core/text/number_text.h"
#include "core/text/quantity_text.h"

namespace pdv::core::cashier {

namespace {

constexpr const char* kCreditCard = "Cartão de Crédito";

// A missing text and an empty one both count as absent.
bool present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

SaleBadge saleBadge(const Sale& sale) {
    // DONE and ISSUED share the Done badge; any other status gets None.
    if (sale.status == "DONE" || sale.status == "ISSUED")
        return SaleBadge::Done;
    if (sale.status == "DELETED")
        return SaleBadge::Deleted;
    return SaleBadge::None;
}

std::string listStatusLabel(const Sale& sale) {
    switch (saleBadge(sale)) {
    case SaleBadge::Done:
        return "REALIZADA";
    case SaleBadge::Deleted:
        return "CANCELADA";
    case SaleBadge::None:
        break;
    }
    return {};
}

std::string detailsStatusLabel(const Sale& sale) {
    switch (saleBadge(sale)) {
    case SaleBadge::Done:
        return "REALIZADO";
    case SaleBadge::Deleted:
        return "CANCELADA";
    case SaleBadge::None:
        break;
    }
    return {};
}

bool isDeleted(const Sale& sale) {
    return sale.status == "DELETED";
}

std::string customerNameOf(const Sale& sale) {
    return sale.customerName.value_or(Sale::counterSaleName);
}

std::string salesmanNameOf(const Sale& sale) {
    // A salesman that is absent or not an object, or whose name is not a string, gives an empty
    // name.
    if (!sale.salesman || !sale.salesman->is_object())
        return {};
    const auto it = sale.salesman->find("name");
    return it != sale.salesman->end() && it->is_string() ? it->get<std::string>() : std::string();
}

SaleRowTexts saleRow(const Sale& sale) {
    // The id, date and time are empty when the sale lacks them; the date and the time both come
    // from createdAt.
    return {
        .id = sale.id ? std::to_string(*sale.id) : std::string(),
        .date = sale.createdAt ? formatDateTime(*sale.createdAt, "dd/MM") : std::string(),
        .time = sale.createdAt ? timeText(*sale.createdAt) : std::string(),
        .customer = customerNameOf(sale),
        .salesman = salesmanNameOf(sale),
        .discount = prefixedText(sale.discount),
        .total = prefixedText(sale.total),
    };
}

bool offersCancel(const Sale& sale) {
    return !isDeleted(sale);
}

bool offersEmail(const Sale& sale) {
    return present(sale.authorizationXml);
}

std::vector<SaleItemRow> saleItemRows(const Sale& sale) {
    std::vector<SaleItemRow> rows;
    for (const SaleItem& item : sale.saleItems) {
        // The quantity text is the formatted quantity, a space and measurementId, so an empty
        // measurementId leaves a trailing space.
        rows.push_back({
            .name = item.itemName.value_or(""),
            .unitPrice = spacedText(item.price),
            .quantity = quantityText(item.qty) + " " + item.measurementId,
            .discount = spacedText(core::amountOf(saleItemValue(item).discount)),
            // The line's value by the rule every other place uses (quantity × price to the
            // cent, less the discount), not a figure the backend rounded its own way.
            .subtotal = spacedText(core::amountOf(saleItemValue(item).value)),
            .isCombo = item.itemType == "Combo",
            .itemId = item.itemId,
            .itemType = item.itemType.value_or(""),
        });
    }
    // The sale's discount and total under their own columns, written as the lines above them.
    rows.push_back({.name = "TOTAL",
                    .unitPrice = "",
                    .quantity = "",
                    .discount = spacedText(sale.discount),
                    .subtotal = spacedText(sale.total)});
    return rows;
}

std::vector<SalePaymentRow> salePaymentRows(const Sale& sale) {
    std::vector<SalePaymentRow> rows;
    for (const SalePayment& payment : sale.salePayments) {
        std::string name = payment.paymentMethodName.value_or("");
        // Only the credit-card method gets its parcels, brand and NSU appended, each after two
        // spaces; for example, 3 parcels, brand Visa and NSU 77 give "Cartão de Crédito  3x  Visa
        // NSU 77".
        if (name == kCreditCard) {
            name += "  " + std::to_string(payment.parcels) + "x";
            // A missing or empty brand is skipped, so the NSU follows the parcels directly.
            if (payment.cardBrandName && !payment.cardBrandName->empty())
                name += "  " + *payment.cardBrandName;
            name += "  NSU " + payment.nsu;
        }
        rows.push_back({std::move(name), spacedText(payment.amount)});
    }
    // The TOTAL row uses the sale's total, not the sum of the payment rows above it.
    rows.push_back({"TOTAL", spacedText(sale.total)});
    return rows;
}

bool hasAccessKey(const Sale& sale) {
    return present(sale.accessKey);
}

FiscalAction fiscalAction(const Sale& sale) {
    // A cancelled sale, or one for which hasProducts is false, gets no fiscal button; otherwise an
    // existing access key turns emitting into printing.
    if (isDeleted(sale) || !sale.hasProducts())
        return FiscalAction::None;
    return hasAccessKey(sale) ? FiscalAction::Print : FiscalAction::Emit;
}

std::string fiscalActionCaption(FiscalAction action) {
    switch (action) {
    case FiscalAction::Emit:
        return "EMITIR NFE ";
    case FiscalAction::Print:
        return "IMPRIMIR NFE ";
    case FiscalAction::None:
        break;
    }
    return {};
}

std::string canceledByName(const Sale& sale, const std::vector<Professional>& operators) {
    for (const Professional& person : operators) {
        // The first operator whose id equals canceledBy wins. Operators without an id, or a sale
        // without canceledBy, never match, and a matching operator without a name gives an empty
        // string.
        if (person.id && sale.canceledBy && *person.id == *sale.canceledBy)
            return person.name.value_or("");
    }
    return {};
}

std::vector<std::pair<std::string, std::string>>
saleSummary(const Sale& sale, const std::string& canceledBy,
            const std::optional<DateTime>& canceledAtLocal) {
    std::vector<std::pair<std::string, std::string>> groups;
    groups.emplace_back("Cliente:", customerNameOf(sale));
    // The access-key group appears only for a non-empty key, placed between the customer and the
    // salesman.
    if (hasAccessKey(sale))
        groups.emplace_back("Chave de acesso:", accessKeyText(*sale.accessKey));
    groups.emplace_back("Vendedor:", salesmanNameOf(sale));
    groups.emplace_back("Realizada em:", sale.createdAt ? dateTimeText(*sale.createdAt) : "");
    // The cancellation groups are added only for a deleted sale, in this order, with empty values
    // when the time or the reason is missing.
    if (isDeleted(sale)) {
        groups.emplace_back("Cancelado Por:", canceledBy);
        groups.emplace_back("Cancelada em:", canceledAtLocal ? dateTimeText(*canceledAtLocal) : "");
        groups.emplace_back("Motivo:", sale.reasonForCancel.value_or(""));
    }
    return groups;
}

} // namespace pdv::core::cashier
