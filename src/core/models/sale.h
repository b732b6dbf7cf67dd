#pragma once

#include "core/json.h"
#include "core/models/sale_item.h"
#include "core/models/sale_payment.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A sale as the backend reports it, with its lines and payments.
struct Sale {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> createdById;
    // The customer's id; 0 for a counter sale (no customer object).
    std::optional<std::int64_t> customerId = 0;
    // The id of who cancelled the sale; 0 when not cancelled.
    std::optional<std::int64_t> canceledBy = 0;
    std::optional<std::int64_t> cashierId = 0;
    std::optional<DateTime> createdAt;
    // Read from "emission_at"; the fiscal issue sets it too.
    std::optional<DateTime> emissionAt;
    std::optional<DateTime> canceledAt;
    // "DELETED" for a cancelled sale.
    std::optional<std::string> status;
    std::optional<std::string> customerName = std::string(counterSaleName);
    std::optional<std::string> customerFederalTaxId;
    std::optional<std::string> authorizationXml;
    // Not read from the backend: set by the fiscal issue.
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> invoiceSerie;
    std::optional<std::string> accessKey;
    std::optional<std::string> reasonForCancel;
    std::optional<std::string> cancelXml;
    double total = 0;
    double subtotal = 0;
    double discount = 0;
    std::vector<SaleItem> saleItems;
    std::vector<SalePayment> salePayments;
    // The salesman object, as the backend sends it.
    std::optional<Json> salesman;

    // The customer name of a sale without a customer.
    static constexpr const char* counterSaleName = "VENDA BALCÃO";

    // Throws ConversionError on the first value of a type that is not accepted.
    static Sale fromJson(const Json& json);

    // True when at least one line is a product or a combo.
    bool hasProducts() const;

    bool operator==(const Sale&) const = default;
};

std::vector<Sale> salesFromJsonArray(const Json& list);

} // namespace pdv::core
