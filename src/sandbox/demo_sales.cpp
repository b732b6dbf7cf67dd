/*
 * Builds one unit's day of register activity for yesterday, using the sale, cashier and fiscal
 * stores. Small helpers turn catalogue offsets, payment method numbers and customer offsets into
 * the unit's ids, and sale adds the lines up into subtotal, discount and total. seedDemoSales must
 * run after the unit's catalogue and customers exist. It opens the register before any sale so
 * every sale and entry falls on it, then closes it from the computed position.
 */
#include "sandbox/cash_position.h"
#include "sandbox/cashier_store.h"
#include "sandbox/demo_seed.h"
#include "sandbox/fiscal_store.h"
#include "sandbox/sale_store.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

// Item ids are demo::itemBase(unit) + offset, and the line total is qty * price - discount: 2
// units at 29.9 with 5.0 off give 54.8.
SaleLineInput line(std::int64_t unit, const char* type, int offset, double price, double qty,
                   double discount = 0) {
    return {type, demo::itemBase(unit) + offset, price, qty, discount, qty * price - discount, {}};
}

// A Combo line of quantity 1 at the given price, with its parts as children; in the demo combos
// the children add up to the combo price (40 + 30 = 70).
SaleLineInput combo(std::int64_t unit, int offset, double price,
                    std::vector<SaleLineInput> components) {
    SaleLineInput combo = line(unit, "Combo", offset, price, 1);
    combo.children = std::move(components);
    return combo;
}

// The payment method id is demo::paymentBase(unit) + method, so cash in unit 1 is 101; parcels
// stays 0 unless an instalment count is given.
SalePaymentInput pay(std::int64_t unit, int method, double amount, int parcels = 0) {
    return {demo::paymentBase(unit) + method, amount, parcels};
}

// Only top-level lines are summed, so a combo counts once at its own price and its children add
// nothing. The discount is just the sum of line discounts, which leaves no general discount in any
// demo sale.
SaleInput sale(std::optional<int> customer, std::int64_t unit, std::int64_t cashier,
               std::int64_t salesman, std::vector<SaleLineInput> lines,
               std::vector<SalePaymentInput> payments) {
    SaleInput input;
    input.customerId =
        customer ? std::optional<std::int64_t>(unit * 100 + *customer) : std::nullopt;
    input.cashierId = cashier;
    input.salesmanId = salesman;
    for (const auto& l : lines) {
        input.subtotal += l.qty * l.price;
        input.discount += l.discount;
    }
    input.total = input.subtotal - input.discount;
    input.lines = std::move(lines);
    input.payments = std::move(payments);
    return input;
}

constexpr int kCash = 1, kCredit = 2, kDebit = 3, kPix = 4;

} // namespace

// Yesterday in each unit: a register opened in the morning, seven sales (one cancelled, two with
// their NFC-e in the NFC-e unit), a withdrawal, a top-up and an expense, closed in the evening.
void seedDemoSales(Database& db, std::int64_t unit, std::int64_t now) {
    // at(9, 15) is the start of yesterday plus 555 minutes, that is plus 33,300,000 ms.
    const std::int64_t day = localDayStartOffset(now, -1);
    const std::int64_t minute = 60000;
    auto at = [&](int hour, int minutes) { return day + (hour * 60 + minutes) * minute; };
    const bool nfce = unit == demo::kNfceUnit;
    // The NFC-e unit is worked by user 2, a member of that unit only, and the other unit by user
    // 1. Salesmen a, b and c are users 3, 4 and 5 in the NFC-e unit and 3, 6 and 8 in the other.
    const std::int64_t operatorId = nfce ? demo::kCashierUser : demo::kOperatorUser;
    const std::int64_t a = 3, b = nfce ? 4 : 6, c = nfce ? 5 : 8;

    std::int64_t cashier = openCashier(db, unit, operatorId, 150.0, at(8, 30));
    auto record = [&](int hour, int minutes, const SaleInput& input) {
        return recordSale(db, unit, operatorId, input, at(hour, minutes));
    };
    std::int64_t first =
        record(9, 15,
               sale(1, unit, cashier, a,
                    {line(unit, "Service", 21, 80.0, 1), line(unit, "Product", 1, 39.9, 1)},
                    {pay(unit, kCredit, 119.9, 2)}));
    record(10, 40,
           sale(std::nullopt, unit, cashier, b,
                {line(unit, "Service", 22, 45.0, 1), line(unit, "Service", 23, 35.0, 1)},
                {pay(unit, kCash, 100.0)}));
    record(11, 50,
           sale(2, unit, cashier, a,
                {combo(unit, 41, 70.0,
                       {line(unit, "Service", 22, 40.0, 1), line(unit, "Service", 23, 30.0, 1)})},
                {pay(unit, kPix, 70.0)}));
    // Categories base + 1 and base + 2 are the ones the unit profiles name as pickup_category_id
    // and complement_category_id.
    recordEntry(db, unit, operatorId, demo::categoryBase(unit) + 1, "Retirada para depósito", 200.0,
                at(12, 0));
    recordEntry(db, unit, operatorId, demo::categoryBase(unit) + 2, "Reforço de troco", 50.0,
                at(13, 0));
    record(14, 5,
           sale(5, unit, cashier, c,
                {combo(unit, 42, 110.0,
                       {line(unit, "Product", 1, 36.0, 1), line(unit, "Product", 2, 39.0, 1),
                        line(unit, "Service", 28, 35.0, 1)})},
                {pay(unit, kDebit, 110.0)}));
    std::int64_t fifth =
        record(15, 30,
               sale(std::nullopt, unit, cashier, b, {line(unit, "Product", 4, 29.9, 2, 5.0)},
                    {pay(unit, kCash, 54.8)}));
    recordEntry(db, unit, operatorId, demo::categoryBase(unit) + 6, "Café e biscoitos", 23.5,
                at(16, 0));
    std::int64_t sixth = record(16, 45,
                                sale(7, unit, cashier, a, {line(unit, "Service", 25, 150.0, 1)},
                                     {pay(unit, kCredit, 150.0, 3)}));
    // The sixth sale is recorded at 16:45 and cancelled at 17:00.
    cancelSale(db, unit, sixth, operatorId, "Cliente desistiu do serviço", at(17, 0));
    record(17, 20,
           sale(std::nullopt, unit, cashier, c, {line(unit, "Product", 6, 89.9, 0.5)},
                {pay(unit, kCash, 50.0)}));
    // These are issued after every sale is recorded but dated a minute after their own sale. Both
    // sales hold Product lines, which issueNfce requires, and they take invoice numbers 1201 and
    // 1202 from the unit's counter.
    if (nfce) {
        issueNfce(db, unit, first, at(9, 16));
        issueNfce(db, unit, fifth, at(15, 31));
    }
    // The closing figure comes from everything recorded on this register, so closing must follow
    // the last sale and entry.
    PositionFigures figures = computePosition(positionInputs(db, cashier));
    closeCashier(db, unit, operatorId, figures.closing, 300.0, at(19, 0));
}

} // namespace pdv::sandbox
