#pragma once

#include "core/models/sale.h"
#include "core/reports/csv_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The rules of the sales list ("VENDAS"): what each row shows and which actions it offers.

// The bar at the start of a row: green for "DONE" and "ISSUED", red for "DELETED", none otherwise.
enum class SaleStatusLook { None, Done, Cancelled };
SaleStatusLook saleStatusLook(const std::optional<std::string>& status);

// The status as a word, for the export and the bar's tooltip: "REALIZADA", "CANCELADA", or the
// status as the backend sent it.
std::string saleStatusText(const std::optional<std::string>& status);

// The cancel button: only for a sale that is not "DELETED" and belongs to the cash register open
// on this station (the session's "cashierID").
bool saleCanBeCancelled(const Sale& sale, std::optional<std::int64_t> sessionCashierId);
// The e-mail button: only when a fiscal document was issued (authorization XML present).
bool saleCanBeEmailed(const Sale& sale);

// "Cliente": the customer's name, or "Venda Balcão" when the sale names none.
std::string saleCustomerText(const Sale& sale);
// "Operador(a)": the salesman's "name", empty when there is none.
std::string saleSalesmanName(const Sale& sale);

// How many sales the backend counted for the filters ("totalSales") beyond those it sent: the
// list shows the first page only, and says so when this is above zero.
std::int64_t salesLeftOut(std::int64_t shown, std::optional<std::int64_t> total);

// The export of the list: one line per sale, in the list's order, with the columns of the table
// ("#", "Data/Hora", "Cliente", "Operador(a)", "Situação", "Desconto", "Total"), then the card
// payments' "Bandeira" and "NSU" (several card payments joined by " / ", in payment order), by
// which a shop matches its sales against the acquirer's statement.
std::string salesCsv(const std::vector<Sale>& sales);

} // namespace pdv::core
