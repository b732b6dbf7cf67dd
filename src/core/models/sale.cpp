/*
 * Reads a backend sale, with its lines and payments, into a Sale using an ElementReader. The
 * customer, canceller and cashier objects are reduced to ids by idOfObjectOrZero. A non-object
 * customer marks a counter sale. sale_items and sale_payments are read as nested records through
 * their own recordFromElement specializations. fromJson and salesFromJsonArray pass the value
 * labelled "Sale" to the shared helpers.
 */
#include "core/models/sale.h"

#include "core/models/element_reader.h"

#include <algorithm>

namespace pdv::core {

namespace {
// The "id" of the object under key, or 0 when the value is not an object.
std::optional<std::int64_t> idOfObjectOrZero(const ElementReader& r, std::string_view key,
                                             std::string_view record) {
    // This uses objectIfAny, not objectOrNull, so that a non-object value such as a text customer
    // gives 0 instead of failing.
    if (const auto object = r.objectIfAny(key)) {
        return ElementReader(*object, record).intOrNull("id");
    }
    return 0;
}
} // namespace

template <> Sale recordFromElement<Sale>(const JsonElement& json) {
    ElementReader r(json, "Sale");
    Sale s;
    s.id = r.intOrNull("id");
    s.createdById = r.intOrNull("created_by_id");
    s.customerId = idOfObjectOrZero(r, "customer", "Sale.customer");
    s.canceledBy = idOfObjectOrZero(r, "deleted_by", "Sale.deleted_by");
    s.cashierId = idOfObjectOrZero(r, "cashier", "Sale.cashier");
    // created_at uses the backend timestamp form, while emission_at and deleted_at are read as ISO
    // 8601.
    s.createdAt = r.backendTimestampOrNull("created_at");
    s.emissionAt = r.iso8601OrNull("emission_at");
    s.canceledAt = r.iso8601OrNull("deleted_at");
    s.status = r.textOrNull("status");
    // Example: customer "123.456.789-00" gives customerId 0, customerName "VENDA BALCÃO" and that
    // text as the tax id. A customer object instead supplies short_name and federal_tax_id.
    if (const auto customer = r.objectIfAny("customer")) {
        ElementReader c(*customer, "Sale.customer");
        s.customerName = c.textOrNull("short_name");
        s.customerFederalTaxId = c.textOrNull("federal_tax_id");
    } else {
        s.customerName = Sale::counterSaleName;
        s.customerFederalTaxId = r.textOrNull("customer");
    }
    s.authorizationXml = r.textOrNull("authorization_xml");
    s.accessKey = r.textOrNull("access_key");
    s.reasonForCancel = r.textOrNull("reason_for_cancel");
    s.cancelXml = r.textOrNull("cancel_xml");
    // Each amount may be a number or a numeric text, and null or absent becomes 0.0.
    s.total = r.numberOrNumericText("total").value_or(0.0);
    s.subtotal = r.numberOrNumericText("subtotal").value_or(0.0);
    s.discount = r.numberOrNumericText("discount").value_or(0.0);
    // Each line and payment is converted in order, and its nested combo components are read too.
    s.saleItems = r.records<SaleItem>("sale_items");
    s.salePayments = r.records<SalePayment>("sale_payments");
    // The salesman is copied only when it is an object and stays nullopt when null or absent.
    if (const auto salesman = r.objectOrNull("salesman")) {
        s.salesman = r.copied("salesman", *salesman);
    }
    // These two keys are read for their type only, so a wrong type still fails the whole sale.
    r.textOrNull("professional_name"); // checked, not kept
    r.textOrNull("charged_name");      // checked, not kept
    return s;
}

bool Sale::hasProducts() const {
    // Service lines never count, and a sale with no lines returns false.
    return std::ranges::any_of(saleItems, [](const SaleItem& line) {
        return line.itemType == "Product" || line.itemType == "Combo";
    });
}

Sale Sale::fromJson(const Json& json) {
    return recordFromJsonValue<Sale>(json, "Sale");
}

std::vector<Sale> salesFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Sale>(list, "Sale");
}

} // namespace pdv::core
