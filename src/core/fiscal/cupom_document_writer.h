#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/json.h"
#include "core/models/company.h"
#include "core/text/money_cents.h"

#include <string>
#include <vector>

namespace pdv::core {

struct Sale;
struct SalePayment;

// The non-fiscal "Cupom" document, from which the receipt without fiscal value is printed. Same
// node form and writer as the CF-e; root Cupom, no ide, the emitter's address, phone and name,
// every non-combo line (services included) and the sale's totals.
struct CupomDocumentWriter {
    static std::string saleXml(const Sale& sale, const Company& company,
                               const SatEnvironment& environment);
    // Non-combo lines first, one number each; then each combo's components, sharing one number.
    static Json items(const Sale& sale);
    // pgto: one MP per payment, cMP the method's name ("Outros" when shorter than 2 characters);
    // then vTroco, the change the customer got, when there is change.
    static Json payments(const std::vector<SalePayment>& payments, Cents change = 0);
};

} // namespace pdv::core
