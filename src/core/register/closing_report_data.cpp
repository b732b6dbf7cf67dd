/*
 * Builds the printable closing report of a register from the backend's position: the register's
 * identity and operator, its opening and closing times, the opening amount, one line per payment,
 * the movement figures, the closing value and the expected cash. Text figures from the position
 * are copied as given. Payment totals are turned into decimal text by decimalText. The expected
 * cash comes from expectedCash and is left unset when that figure cannot be computed. The closing
 * value is chosen last, through report.isClosed(), after the other fields are filled.
 */
#include "core/register/closing_report_data.h"

#include "core/register/cash_texts.h"
#include "core/register/expected_cash.h"
#include "core/text/number_text.h"

namespace pdv::core::cashier {

namespace {

// A payment total as decimal text: a text as the backend wrote it, a number in its shortest form.
std::optional<std::string> decimalText(const Json& map, const char* key) {
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // Whole numbers are checked before the general number case, so a total such as 150 becomes
    // "150" through to_string rather than going through the double path.
    if (it->is_number_integer())
        return std::to_string(it->get<std::int64_t>());
    if (it->is_number())
        return plainText(it->get<double>());
    return std::nullopt;
}

// The literal text "null" is treated as absent, so a sales total stored that way leaves salesTotal
// unset.
std::optional<std::string> present(const std::string& text) {
    return text == "null" ? std::nullopt : std::optional<std::string>(text);
}

} // namespace

print::ClosingReport closingReportOf(const RegisterPosition& position, std::string unitName) {
    print::ClosingReport report;
    report.unitName = std::move(unitName);
    report.cashierId = position.id ? std::to_string(*position.id) : std::string();
    report.operatorName = position.openedBy.value_or("");
    report.openedAt = position.createdAt ? dateAndHourOf(*position.createdAt) : std::string();
    // A closing time whose date part reads as empty is left out, and closedAt keeps its default.
    if (position.closedAt && !dateOf(*position.closedAt).empty())
        report.closedAt = dateAndHourOf(*position.closedAt);
    report.startAmount = position.startAmount;
    if (position.payments.is_array()) {
        for (const Json& payment : position.payments) {
            std::string name;
            if (payment.is_object() && payment.contains("name") && payment["name"].is_string())
                name = payment["name"].get<std::string>();
            // Every array element yields a line, even one that is not an object: its name is empty
            // and its total nullopt, so the line count matches the backend's array.
            report.payments.push_back({std::move(name), decimalText(payment, "total")});
        }
    }
    report.salesTotal = present(position.total);
    report.withdrawals = position.pickup;
    report.topUps = position.complement;
    report.expenses = position.outgoing;
    // A closed register keeps the value it was closed with; an open one shows what the backend
    // computes now.
    report.closing = report.isClosed() ? position.endAmount : position.closing;
    report.deposit = position.deposit;
    // When expectedCash gives nullopt, the report's expectedCash keeps its default.
    if (const auto cash = expectedCash(position))
        report.expectedCash = centsText(*cash);
    report.note = position.note.value_or("");
    return report;
}

} // namespace pdv::core::cashier
