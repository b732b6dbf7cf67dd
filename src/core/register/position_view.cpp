/*
 * Turns a register position into the rows of the position dialog, the closing amount the close
 * dialog sends, and the texts of the details dialog. methodTotals is shared by positionRows,
 * cashierDetails and expectedCash, so each lists the same methods in the backend's array order.
 * Amounts that cannot be read stay nullopt and are still given a row, formatted by the shared text
 * helpers.
 */
#include "core/register/position_view.h"

#include "core/register/cash_texts.h"
#include "core/register/expected_cash.h"
#include "core/text/money_text.h"

namespace pdv::core::cashier {

namespace {

// The fallback is returned when the input is not an object, the key is missing, or its value is
// not a string, so a numeric name also becomes the fallback.
std::string textOr(const Json& map, const char* key, std::string fallback) {
    if (!map.is_object())
        return fallback;
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<double> amountOf(const Json& map, const char* key) {
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find(key);
    // A present key is handed to jsonAmount, which decides whether its value reads as an amount.
    return it == map.end() ? std::nullopt : jsonAmount(*it);
}

// The numeric amount is kept beside its text, so an absent figure stays nullopt instead of turning
// into 0.
PositionRow row(PositionRow::Look look, std::string label, std::optional<double> amount) {
    return {look, std::move(label), prefixedText(amount), amount};
}

} // namespace

std::vector<MethodTotal> methodTotals(const RegisterPosition& position) {
    std::vector<MethodTotal> out;
    if (!position.payments.is_array())
        return out;
    // Every element gives one entry, in array order; an element that is not an object gives an
    // empty name and no total.
    for (const Json& payment : position.payments)
        out.push_back({textOr(payment, "name", ""), amountOf(payment, "total")});
    return out;
}

std::vector<PositionRow> positionRows(const RegisterPosition& position, const CheckCashier& check) {
    using Look = PositionRow::Look;
    std::vector<PositionRow> rows;
    // The opening amount comes from the check, whereas the details view reads
    // position.startAmount.
    rows.push_back(row(Look::StartAmount, "Valor de abertura:", numberOf(check.startAmount)));
    for (const MethodTotal& method : methodTotals(position))
        rows.push_back(row(Look::Payment, method.name, method.total));
    // Expenses and top-ups are read here with numberOf, while expectedCash reads the same fields
    // with readNumberText.
    rows.push_back(row(Look::Expense, "Despesas:", numberOf(position.outgoing)));
    rows.push_back(row(Look::Withdrawal, "Sangrias:", readNumberText(position.pickup)));
    rows.push_back(row(Look::TopUp, "Complementos:", numberOf(position.complement)));
    rows.push_back(row(Look::Sales, "Total de Vendas:", readNumberText(position.total)));
    rows.push_back(row(Look::Closing, "Valor de Fechamento:", readNumberText(position.closing)));
    // The expected-cash row is always last; when any figure it needs is unreadable, its amount is
    // nullopt, and otherwise its cents go through core::amountOf.
    const auto cash = expectedCash(position);
    rows.push_back(row(Look::ExpectedCash, expectedCashLabel,
                       cash ? std::optional<double>(core::amountOf(*cash)) : std::nullopt));
    return rows;
}

std::optional<double> closingAmount(const RegisterPosition& position) {
    return readNumberText(position.closing);
}

CashierDetailsView cashierDetails(const RegisterPosition& position) {
    CashierDetailsView view;
    // The opening time keeps a leading space, and a missing one becomes a single space, whereas a
    // missing closing time becomes "-".
    const std::string openedAt =
        position.createdAt ? " " + dateAndHourOf(*position.createdAt) : std::string(" ");
    const std::string closedAt = position.closedAt ? dateAndHourOf(*position.closedAt) : "-";
    view.summary = {
        {"Aberto em:", openedAt},
        {"Aberto Por:", position.openedBy.value_or("")},
        {"Valor de Abertura:", spacedText(numberOf(position.startAmount))},
        {"Fechado em:", closedAt},
        {"Valor de Depósito:", spacedText(readNumberText(position.deposit))},
        {"Valor de Fechamento:", spacedText(readNumberText(position.endAmount))},
        {"Anotações:", position.note.value_or("-")},
    };
    view.complement = spacedText(numberOf(position.complement));
    view.pickup = spacedText(readNumberText(position.pickup));
    for (const MethodTotal& method : methodTotals(position))
        view.payments.emplace_back(method.name, spacedText(method.total));
    view.salesTotal = spacedText(readNumberText(position.total));
    const auto outgoing = numberOf(position.outgoing);
    // Expenses go through moneyText with a fixed "R$ -" when unreadable, unlike the other values,
    // which use spacedText.
    view.expensesTotal = outgoing ? moneyText(*outgoing) : std::string("R$ -");
    return view;
}

} // namespace pdv::core::cashier
