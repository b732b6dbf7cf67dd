#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One of the customer's last sales, as the details dialog lists it.
struct CustomerSaleRow {
    std::optional<std::int64_t> saleId; // nothing when "id" is not an integer: no details to open
    std::string date;                   // "dd/MM/yyyy"
    std::string professional;           // the salesman's name
    std::string value;                  // "R$", a no-break space, "1.234,56"

    bool operator==(const CustomerSaleRow&) const = default;
};

// The texts of the customer details dialog, read from the customer document as it came (nothing
// in it fails the reading):
// - name and tax id: "short_name" and "federal_tax_id" when texts, else empty; a tax id of 11
//   or 14 digits through the CPF or CNPJ mask;
// - e-mail and phone: the "address" / "number" of the first element of "emails" / "phones";
//   " - " when the value is not a list, "-" when the list is empty or its first element has no
//   such text;
// - birth date: "birthdate" read as an ISO date and written "dd/MM/yyyy"; empty when absent or
//   empty; a text that is no ISO date is shown as it came;
// - address: "address, number - city - state", or "-" when any of the five pieces is missing or
//   empty;
// - sales: one row per element of "sales", in order ("created_at" as "dd/MM/yyyy", the text as it
//   came when it is no date; "total" read as a decimal, 0 when absent or not a number).
struct CustomerDetails {
    std::string name;
    std::string taxId;
    std::string email;
    std::string birthdate;
    std::string phone;
    std::string address;
    std::vector<CustomerSaleRow> sales;

    bool operator==(const CustomerDetails&) const = default;
};

CustomerDetails readCustomerDetails(const Json& document);

} // namespace pdv::core
