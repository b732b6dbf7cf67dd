#include "core/sale/sale_line_values.h"

#include <algorithm>
#include <numeric>

namespace pdv::core {

LineValue saleItemValue(const SaleItem& item) {
    return lineValue(item.qty, item.price, item.discount);
}

std::vector<ComponentLine> comboComponentLines(const SaleItem& combo) {
    std::vector<ComponentInput> parts;
    for (const ComboComponent& component : combo.items) {
        parts.push_back({.quantity = component.qty,
                         .preferredPrice = centsOf(component.price),
                         .weight = centsOf(component.subtotal),
                         .listGross = lineValue(component.qty, component.price).gross});
    }
    return shareCombo(saleItemValue(combo).value, parts);
}

Cents saleChange(const Sale& sale) {
    Cents paid = 0;
    for (const SalePayment& payment : sale.salePayments) {
        paid += centsOf(payment.amount);
    }
    return std::max<Cents>(0, paid - centsOf(sale.total));
}

std::vector<SalePayment> documentPayments(const Sale& sale, Cents documentTotal) {
    const std::vector<SalePayment>& payments = sale.salePayments;
    std::vector<Cents> net;
    for (const SalePayment& payment : payments) {
        net.push_back(std::max<Cents>(0, centsOf(payment.amount)));
    }
    // The change comes out of the cash payments, the last first (only cash gives change); what a
    // sale's cash cannot cover comes out of the last payments.
    std::vector<Cents> changeTaken(net.size(), 0);
    Cents change = saleChange(sale);
    for (const bool cashOnly : {true, false}) {
        for (std::size_t i = net.size(); i-- > 0 && change > 0;) {
            if (cashOnly && payments[i].sefazID.value_or("") != "01" &&
                payments[i].sefazID.value_or("") != "1") {
                continue;
            }
            const Cents taken = std::min(net[i], change);
            net[i] -= taken;
            changeTaken[i] += taken;
            change -= taken;
        }
    }
    // A sale paid less than the document's total (it never should be) lists what was paid: the
    // device then refuses it rather than record payments nobody made.
    const Cents paid = std::accumulate(net.begin(), net.end(), Cents{0});
    const std::vector<Cents> covered =
        splitInProportion(std::clamp<Cents>(documentTotal, 0, paid), net);
    std::vector<SalePayment> listed;
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const Cents amount = covered[i] + changeTaken[i];
        if (amount == 0) {
            continue;
        }
        SalePayment payment = payments[i];
        payment.amount = amountOf(amount);
        listed.push_back(std::move(payment));
    }
    if (listed.empty() && !payments.empty()) {
        listed.push_back(payments.front());
        listed.back().amount = 0;
    }
    return listed;
}

} // namespace pdv::core
