#pragma once

#include "core/models/entries.h"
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
EntryKind entryKind(const Entries& entry);

// Whether the entry belongs to a sale (its "Relacionado" cell and magnifier open the sale).
bool entryOfSale(const Entries& entry);
// "Relacionado": "VENDA " and the sale's id for a sale; "Complemento" for another credit;
// "Despesa" for anything else.
std::string entryRelatedText(const Entries& entry);
// "Caixa": "ABERTO" when the entry's register is the one open on this station (the session's
// "cashierID"), "FECHADO" otherwise.
bool entryOfOpenCashier(const Entries& entry, std::optional<std::int64_t> sessionCashierId);
std::string entryCashierText(const Entries& entry, std::optional<std::int64_t> sessionCashierId);
// "Realizado Por": the "name" of the creator object, empty when it has none.
std::string entryCreatedByName(const Entries& entry);
// "Descrição": the description, "-" when there is none (or it is empty).
std::string entryDescriptionText(const Entries& entry);

// The rows as the table shows them: the reverse of the order received (newest first).
std::vector<Entries> entriesShownOrder(std::vector<Entries> received);

// The export: one line per entry in the order given, with the table's columns ("Data/Hora",
// "Operação" as "Crédito"/"Débito", "Valor", "Relacionado", "Caixa", "Realizado Por", "Descrição").
std::string entriesCsv(const std::vector<Entries>& shown,
                       std::optional<std::int64_t> sessionCashierId);

} // namespace pdv::core
