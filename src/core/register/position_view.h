#pragma once

#include "core/models/cashier.h"
#include "core/models/register_position.h"

#include <optional>
#include <string>
#include <vector>

namespace pdv::core::cashier {

// What the position dialog ("POSIÇÃO ATUAL DO CAIXA") shows, row by row. Every amount is the
// backend's, except the expected cash, which `expectedCash` adds up from them.
struct PositionRow {
    enum class Look {
        StartAmount,  // the opening amount, with the edit icon
        Payment,      // one payment method's total
        Expense,      // red
        Withdrawal,   // red
        TopUp,        // green
        Sales,        // plain
        Closing,      // label in bold
        ExpectedCash, // the cash the drawer should hold
    };
    Look look = Look::Payment;
    std::string label;
    std::string value;
    std::optional<double> amount;

    bool operator==(const PositionRow&) const = default;
};

// The rows, top to bottom: the check's opening amount, one row per payment method, expenses,
// withdrawals, top-ups, sales, the closing value (the backend's, card sales included) and the
// cash expected in the drawer ("Dinheiro esperado no caixa:", `expectedCash`).
std::vector<PositionRow> positionRows(const RegisterPosition& position, const CheckCashier& check);

// The closing value the close dialog sends: the position's `closing` read as a number; nullopt when
// it is not one (the register cannot be closed with a figure nobody computed).
std::optional<double> closingAmount(const RegisterPosition& position);

// One payment method's total as the position lists it.
struct MethodTotal {
    std::string name;
    std::optional<double> total;

    bool operator==(const MethodTotal&) const = default;
};
std::vector<MethodTotal> methodTotals(const RegisterPosition& position);

// What the details dialog ("DETALHES DO CAIXA") shows.
struct CashierDetailsView {
    // Label and value pairs of the left column, from "Aberto em:" to "Anotações:".
    std::vector<std::pair<std::string, std::string>> summary;
    std::string complement; // "Complemento(s)"
    std::string pickup;     // "Sangria(s)", red
    std::vector<std::pair<std::string, std::string>> payments;
    std::string salesTotal;    // "TOTAL DE VENDAS"
    std::string expensesTotal; // "TOTAL DE DESPESAS", red

    bool operator==(const CashierDetailsView&) const = default;
};
CashierDetailsView cashierDetails(const RegisterPosition& position);

} // namespace pdv::core::cashier
