#pragma once

#include "core/models/finance_entry.h"
#include "core/reports/csv_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The rules of the entries list ("LANÇAMENTOS"): the texts and looks of each row.

// The operation of an entry: "C" a credit (green plus, green amount), "D" a debit (red minus, red
// amount), anything else drawn with the minus and the default colour.
enum class EntryKind { Credit, Debit, Other };
EntryKind entryKind(const FinanceEntry& entry);

// Whether the entry belongs to a sale (its "Relacionado" cell and magnifier open the sale).
bool entryOfSale(const FinanceEntry& entry);
// "Relacionado": "VENDA " and the sale's id for a sale; "Complemento" for another credit;
// "Despesa" for anything else.
std::string entryRelatedText(const FinanceEntry& entry);
// "Caixa": "ABERTO" when the entry's register is the one open on this station (the session's
// "cashierID"), "FECHADO" otherwise.
bool entryOfOpenCashier(const FinanceEntry& entry, std::optional<std::int64_t> sessionCashierId);
std::string entryCashierText(const FinanceEntry& entry,
                             std::optional<std::int64_t> sessionCashierId);
// "Realizado Por": the "name" of the creator object, empty when it has none.
std::string entryCreatedByName(const FinanceEntry& entry);
// "Descrição": the description, "-" when there is none (or it is empty).
std::string entryDescriptionText(const FinanceEntry& entry);

// The rows as the table shows them: the reverse of the order received (newest first).
std::vector<FinanceEntry> entriesShownOrder(std::vector<FinanceEntry> received);

// The export: one line per entry in the order given, with the table's columns ("Data/Hora",
// "Operação" as "Crédito"/"Débito", "Valor", "Relacionado", "Caixa", "Realizado Por", "Descrição").
std::string entriesCsv(const std::vector<FinanceEntry>& shown,
                       std::optional<std::int64_t> sessionCashierId);

} // namespace pdv::core
