/*
 * Builds a SalePayment from one backend JSON object by reading each field by its key through
 * ElementReader. fromJson and salePaymentsFromJsonArray both hand the work to the shared
 * recordFromJsonValue and recordsFromJsonValue templates with the "SalePayment" label, so a single
 * object and an array go through the same field mapping.
 */
#include "core/models/sale_payment.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> SalePayment recordFromElement<SalePayment>(const JsonElement& json) {
    ElementReader r(json, "SalePayment");
    SalePayment p;
    p.id = r.intOrNull("id");
    p.parcels = r.intOr("parcels", 0);
    // Unlike the other fields, "amount" is read with no fallback value (std::nullopt).
    p.amount = r.numericText("amount", std::nullopt);
    p.companyPaymentMethodId = r.textForm("company_payment_method_id");
    p.paymentMethodName = r.textOrNull("payment_method_name");
    p.nsu = r.textOr("nsu", "");
    p.cardBrandId = r.intOrNull("card_brand_id");
    p.cardBrandName = r.textOrNull("card_brand_name");
    // The backend's "payment_method_sefaz_id" goes into sefazID, which card_payment_text checks
    // for the card codes.
    p.sefazID = r.textOrNull("payment_method_sefaz_id");
    return p;
}

SalePayment SalePayment::fromJson(const Json& json) {
    return recordFromJsonValue<SalePayment>(json, "SalePayment");
}

std::vector<SalePayment> salePaymentsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<SalePayment>(list, "SalePayment");
}

} // namespace pdv::core
