/*
 * Turns each finance entry into the texts of the entries list and its CSV export: the operation's
 * kind, the related sale or label, whether its register is the session's open one, the creator's
 * name and the description. entriesShownOrder reverses the received order for the table.
 * entriesCsv writes rows in whatever order it is given, so an export follows the table only when
 * it is given entriesShownOrder's result.
 */
#include "core/reports/entries_list.h"

#include "core/text/date_text.h"

#include <algorithm>

namespace pdv::core {

EntryKind entryKind(const FinanceEntry& entry) {
    // The operation is optional, and an absent one compares unequal to both codes, so it is Other.
    if (entry.operation == "C")
        return EntryKind::Credit;
    if (entry.operation == "D")
        return EntryKind::Debit;
    return EntryKind::Other;
}

bool entryOfSale(const FinanceEntry& entry) {
    return entry.relatableType == "Sale" && entry.relatableId.has_value();
}

std::string entryRelatedText(const FinanceEntry& entry) {
    // A "Sale" entry without an id still reads "VENDA " with a trailing blank, while entryOfSale
    // is false for it.
    if (entry.relatableType == "Sale")
        return "VENDA " + (entry.relatableId ? std::to_string(*entry.relatableId) : std::string());
    // Only "C" reads "Complemento"; "D", any other code and an absent operation all read
    // "Despesa".
    return entry.operation == "C" ? "Complemento" : "Despesa";
}

bool entryOfOpenCashier(const FinanceEntry& entry, std::optional<std::int64_t> sessionCashierId) {
    // Both ids must be present, so two absent ids do not match and an entry with no register reads
    // "FECHADO".
    return entry.cashierId && sessionCashierId && *entry.cashierId == *sessionCashierId;
}

std::string entryCashierText(const FinanceEntry& entry,
                             std::optional<std::int64_t> sessionCashierId) {
    return entryOfOpenCashier(entry, sessionCashierId) ? "ABERTO" : "FECHADO";
}

std::string entryCreatedByName(const FinanceEntry& entry) {
    // A null or non-object creator gives an empty name rather than throwing.
    if (!entry.createdBy.is_object())
        return {};
    const auto name = entry.createdBy.find("name");
    return name != entry.createdBy.end() && name->is_string() ? name->get<std::string>()
                                                              : std::string();
}

std::string entryDescriptionText(const FinanceEntry& entry) {
    return entry.description && !entry.description->empty() ? *entry.description : std::string("-");
}

std::vector<FinanceEntry> entriesShownOrder(std::vector<FinanceEntry> received) {
    // The vector is taken by value, so the reverse works on the caller's copy and the caller's
    // vector is left as it was.
    std::ranges::reverse(received);
    return received;
}

std::string entriesCsv(const std::vector<FinanceEntry>& shown,
                       std::optional<std::int64_t> sessionCashierId) {
    std::vector<CsvRow> rows;
    rows.reserve(shown.size());
    for (const auto& entry : shown) {
        const EntryKind kind = entryKind(entry);
        // An Other operation is written raw through csvFreeText, or empty when absent. An absent
        // amount is written as "0,00". Example: an operation "=X" becomes "'=X".
        rows.push_back({dateTimeText(entry.createdAt),
                        kind == EntryKind::Credit  ? "Crédito"
                        : kind == EntryKind::Debit ? "Débito"
                                                   : csvFreeText(entry.operation.value_or("")),
                        csvAmount(entry.amount.value_or(0)), entryRelatedText(entry),
                        entryCashierText(entry, sessionCashierId),
                        csvFreeText(entryCreatedByName(entry)),
                        csvFreeText(entryDescriptionText(entry))});
    }
    return csvDocument(
        {"Data/Hora", "Operação", "Valor", "Relacionado", "Caixa", "Realizado Por", "Descrição"},
        rows);
}

} // namespace pdv::core
