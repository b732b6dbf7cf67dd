#pragma once

#include "core/json.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::sandbox {

struct SaleLineInput {
    std::string itemType;
    std::int64_t itemId = 0;
    double price = 0;
    double qty = 0;
    double discount = 0;
    double subtotal = 0;
    std::vector<SaleLineInput> children; // a combo's components
};

struct SalePaymentInput {
    std::int64_t methodId = 0;
    double amount = 0;
    int parcels = 0;
    std::optional<std::int64_t> cardBrandId; // "card_brand_id": one of the card brands
    std::optional<std::string> nsu;          // "nsu": the card terminal's number, as typed
};

struct SaleInput {
    std::optional<std::int64_t> customerId;
    double total = 0;
    double subtotal = 0;
    double discount = 0;
    std::int64_t cashierId = 0;
    std::int64_t salesmanId = 0;
    std::vector<SaleLineInput> lines;
    std::vector<SalePaymentInput> payments;
};

// The posted body in the client's form; wrong types and missing parts are 422 refusals.
SaleInput saleInputFromJson(const core::Json& body);

// Checks the sale against the unit (open register, people, items, methods) and stores it with
// its lines, components and payments, the register's entries and the stock it takes.
std::int64_t recordSale(Database& db, std::int64_t companyId, std::int64_t userId,
                        const SaleInput& input, std::int64_t now);

// Cancels: status DELETED, who and when, the reason; entries withdrawn and stock given back.
void cancelSale(Database& db, std::int64_t companyId, std::int64_t saleId, std::int64_t userId,
                const std::string& reason, std::int64_t now);

// The sale as the records read it (404 when it is not one of the unit's).
core::Json saleJson(SandboxState& state, std::int64_t companyId, std::int64_t saleId);

struct SaleFilter {
    std::optional<std::int64_t> fromMs;  // inclusive
    std::optional<std::int64_t> untilMs; // exclusive
    std::optional<std::int64_t> salesmanId;
    std::optional<std::int64_t> cashierId;
    std::optional<std::int64_t> customerId;
};

// Ids of the unit's sales that pass the filter, newest first.
std::vector<std::int64_t> findSales(Database& db, std::int64_t companyId, const SaleFilter& filter);

// Splits the change of a sale over its payments: what each leaves in the register. The change is
// what was paid beyond the total; it comes out of the cash payments (sefaz code "01") from the
// last one back, and out of the last payment when there is no cash.
std::vector<double> netPaymentAmounts(double total, const std::vector<double>& amounts,
                                      const std::vector<bool>& isCash);

} // namespace pdv::sandbox
