#pragma once

#include "core/models/professional.h"
#include "core/models/sale.h"
#include "core/text/date_time.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pdv::core::cashier {

// The texts of a register's sales list ("VENDAS DO CAIXA ATUAL") and of the sale details
// ("VENDA " + number).

// The status badge: green for "DONE" and "ISSUED", red for "DELETED", none for anything else.
enum class SaleBadge { None, Done, Deleted };
SaleBadge saleBadge(const Sale& sale);
// The list writes "REALIZADA" and "CANCELADA"; the details "REALIZADO" and "CANCELADA"; empty for
// a sale without a badge.
std::string listStatusLabel(const Sale& sale);
std::string detailsStatusLabel(const Sale& sale);

bool isDeleted(const Sale& sale);
// The customer's short name, or "VENDA BALCÃO" for a sale without a customer.
std::string customerNameOf(const Sale& sale);
// The salesman's "name"; empty when absent.
std::string salesmanNameOf(const Sale& sale);

// One row of the register's sales list.
struct SaleRowTexts {
    std::string id;
    std::string date;     // dd/MM
    std::string time;     // HH:mm
    std::string customer; // short name or "VENDA BALCÃO"
    std::string salesman;
    std::string discount; // "R$" and the Amount
    std::string total;

    bool operator==(const SaleRowTexts&) const = default;
};
SaleRowTexts saleRow(const Sale& sale);

// The list's actions: cancelling a sale that is not cancelled yet, and e-mailing the fiscal
// document of a sale that carries one.
bool offersCancel(const Sale& sale);
bool offersEmail(const Sale& sale);

// One row of the details' items table.
struct SaleItemRow {
    std::string name;
    std::string unitPrice; // "R$ " and the Amount
    std::string quantity;  // pt_BR quantity, a space and the measurement ("1 UNID", "0,35 KG")
    std::string discount;
    std::string subtotal;
    // A combo's line opens its composition.
    bool isCombo = false;
    std::optional<std::int64_t> itemId;
    std::string itemType;

    bool operator==(const SaleItemRow&) const = default;
};
// One row per line, then the "TOTAL" row (with the sale's discount and total).
std::vector<SaleItemRow> saleItemRows(const Sale& sale);

// One row of the details' payments table, then the "TOTAL" row.
struct SalePaymentRow {
    std::string name; // a credit card adds "  3x  Visa  NSU 77" (the brand when known)
    std::string value;

    bool operator==(const SalePaymentRow&) const = default;
};
std::vector<SalePaymentRow> salePaymentRows(const Sale& sale);

// The fiscal button of the details: none for a cancelled sale or a sale of services only;
// "EMITIR NFE " without an access key, "IMPRIMIR NFE " with one.
enum class FiscalAction { None, Emit, Print };
FiscalAction fiscalAction(const Sale& sale);
std::string fiscalActionCaption(FiscalAction action);
bool hasAccessKey(const Sale& sale);

// The name of the operator who cancelled the sale (its `deleted_by` id among the session's
// operators); empty when none matches.
std::string canceledByName(const Sale& sale, const std::vector<Professional>& operators);

// The label and value groups of the details' left column. `canceledAtLocal` is the cancellation's
// time in local wall-clock time (the backend sends an instant).
std::vector<std::pair<std::string, std::string>>
saleSummary(const Sale& sale, const std::string& canceledBy,
            const std::optional<DateTime>& canceledAtLocal);

} // namespace pdv::core::cashier
