#pragma once

#include "core/json.h"
#include "core/models/lookup_records.h"
#include "core/models/sale_per_professional.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdv::core {

// The figures of the sales-per-professional report ("VENDAS POR PROFISSIONAL").

// "Ticket Médio" of a row: the products-and-services total divided by the sales count; 0 when the
// count is 0 or absent. An absent total counts as 0, as its cell shows.
double averageTicket(const SalePerProfessional& row);

// The totals row: the sums of the rows' counts and totals (an absent value counts as 0, so the
// row adds up to the cells above it) and the overall average ticket (the sum of the totals over
// the sum of the counts, 0 when no sale). Amounts rounded to two decimals.
struct ProfessionalTotals {
    std::int64_t salesCount = 0;
    double productsTotal = 0;
    double servicesTotal = 0;
    double averageTicket = 0;
    double productsServicesTotal = 0;
    bool operator==(const ProfessionalTotals&) const = default;
};
ProfessionalTotals professionalTotals(const std::vector<SalePerProfessional>& rows);

// One line of the payment-method dialog ("Métodos de Pagamentos").
struct PaymentMethodLine {
    std::string name;
    double amount = 0;
    bool operator==(const PaymentMethodLine&) const = default;
};

// The lines of a row's payments list. The list is positional: its first element (the row's total)
// is not shown, and the element at position k + 1 is what was taken by the k-th payment method.
// Each element is an object whose "total" is the amount (a bare number is read as the amount too;
// anything else is 0). Its name is the payment method's whose id is the element's
// "company_payment_method_id", else the k-th method's, else the element's own "name", else empty
// (while the methods are still loading, for instance).
std::vector<PaymentMethodLine> paymentMethodLines(const Json& payments,
                                                  const std::vector<PaymentMethod>& methods);

} // namespace pdv::core
