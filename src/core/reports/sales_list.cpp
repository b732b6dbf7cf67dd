/*
 * Derives what each row of the sales list shows and allows from a Sale: the status bar and word,
 * the cancel and e-mail buttons, the customer and salesman texts, and how many sales the backend
 * left out. salesCsv combines these for each sale with the card columns that cardColumns builds
 * from the sale's card payments. Free texts go through csvFreeText and amounts through csvAmount.
 */
#include "core/reports/sales_list.h"

#include "core/payment/card_payment_text.h"
#include "core/text/date_text.h"

namespace pdv::core {

SaleStatusLook saleStatusLook(const std::optional<std::string>& status) {
    // An absent status equals no text, so it gets no bar.
    if (status == "DONE" || status == "ISSUED")
        return SaleStatusLook::Done;
    if (status == "DELETED")
        return SaleStatusLook::Cancelled;
    return SaleStatusLook::None;
}

std::string saleStatusText(const std::optional<std::string>& status) {
    switch (saleStatusLook(status)) {
    case SaleStatusLook::Done:
        return "REALIZADA";
    case SaleStatusLook::Cancelled:
        return "CANCELADA";
    case SaleStatusLook::None:
        break;
    }
    // An unknown status is shown as sent, and an absent one as empty.
    return status.value_or("");
}

bool saleCanBeCancelled(const Sale& sale, std::optional<std::int64_t> sessionCashierId) {
    // An absent status differs from "DELETED", so such a sale can be cancelled when its register
    // matches. Two absent register ids never match.
    return sale.status != "DELETED" && sale.cashierId && sessionCashierId &&
           *sale.cashierId == *sessionCashierId;
}

bool saleCanBeEmailed(const Sale& sale) {
    return sale.authorizationXml && !sale.authorizationXml->empty();
}

std::string saleCustomerText(const Sale& sale) {
    // Only an absent name falls back to "Venda Balcão"; an empty name stays empty.
    return sale.customerName.value_or("Venda Balcão");
}

std::string saleSalesmanName(const Sale& sale) {
    // An absent, null or non-object salesman gives an empty name.
    if (!sale.salesman || !sale.salesman->is_object())
        return {};
    const auto name = sale.salesman->find("name");
    return name != sale.salesman->end() && name->is_string() ? name->get<std::string>()
                                                             : std::string();
}

std::int64_t salesLeftOut(std::int64_t shown, std::optional<std::int64_t> total) {
    // Example: 50 shown of 120 counted gives 70. An absent total, or one not above the count
    // shown, gives 0.
    return total && *total > shown ? *total - shown : 0;
}

namespace {

// The brands and the NSUs of a sale's card payments, each list in payment order, joined by " / ".
std::pair<std::string, std::string> cardColumns(const Sale& sale) {
    std::string brands;
    std::string nsus;
    // Non-card payments add nothing, so their positions are skipped in both lists.
    for (const SalePayment& payment : sale.salePayments) {
        if (!isCardPayment(payment))
            continue;
        const auto append = [](std::string& list, const std::string& value) {
            if (!list.empty())
                list += " / ";
            // An unknown value still takes a place as "-", so the n-th brand and the n-th NSU
            // belong to the same payment.
            list += value.empty() ? "-" : value;
        };
        append(brands, payment.cardBrandName.value_or(""));
        append(nsus, payment.nsu);
    }
    // Both lists hold one place per card payment ("-" when it is not known), so the NSUs stay in
    // line with the brands; a sale whose card payments carry nothing leaves a column empty.
    if (brands.find_first_not_of(" /-") == std::string::npos)
        brands.clear();
    if (nsus.find_first_not_of(" /-") == std::string::npos)
        nsus.clear();
    return {brands, nsus};
}

} // namespace

std::string salesCsv(const std::vector<Sale>& sales) {
    std::vector<CsvRow> rows;
    rows.reserve(sales.size());
    for (const auto& sale : sales) {
        auto [brands, nsus] = cardColumns(sale);
        // An absent id or date leaves the cell empty. The card lists go through csvFreeText, so "-
        // / 123456" is written as "'- / 123456".
        rows.push_back({sale.id ? std::to_string(*sale.id) : std::string(),
                        sale.createdAt ? dateTimeText(*sale.createdAt) : std::string(),
                        csvFreeText(saleCustomerText(sale)), csvFreeText(saleSalesmanName(sale)),
                        saleStatusText(sale.status), csvAmount(sale.discount),
                        csvAmount(sale.total), csvFreeText(brands), csvFreeText(nsus)});
    }
    return csvDocument({"#", "Data/Hora", "Cliente", "Operador(a)", "Situação", "Desconto", "Total",
                        "Bandeira", "NSU"},
                       rows);
}

} // namespace pdv::core
