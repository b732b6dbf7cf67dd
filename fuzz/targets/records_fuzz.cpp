// Record conversion: any JSON text read as the answers are read, then converted to every record
// (the value itself, each element of a list, and the "content" of an answer). A conversion
// either gives a record or throws ConversionError; nothing else may escape.
#include "core/api/answer_reading.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/company.h"
#include "core/models/conversion_error.h"
#include "core/models/customer.h"
#include "core/models/entries.h"
#include "core/models/entries_cashier.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/mymaterial.h"
#include "core/models/position_cashier.h"
#include "core/models/product.h"
#include "core/models/professional.h"
#include "core/models/sale.h"
#include "core/models/sale_item.h"
#include "core/models/sale_payment.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"
#include "fuzz_support.h"

namespace {

using pdv::core::ConversionError;
using pdv::core::Json;

template <typename Record> void convert(const Json& value) {
    try {
        (void)Record::fromJson(value);
    } catch (const ConversionError&) {
    }
}

void convertAll(const Json& value) {
    using namespace pdv::core;
    convert<AppoitmentModel>(value);
    convert<Cashier>(value);
    convert<CheckCashier>(value);
    convert<Company>(value);
    convert<Customer>(value);
    convert<Entries>(value);
    convert<EntriesCashier>(value);
    convert<Item>(value);
    convert<Categorie>(value);
    convert<Channel>(value);
    convert<City>(value);
    convert<Statie>(value);
    convert<Payment>(value);
    convert<Credit>(value);
    convert<Mymaterial>(value);
    convert<PositionCashier>(value);
    convert<Product>(value);
    convert<Professional>(value);
    convert<Sale>(value);
    convert<ItensCombo>(value);
    convert<SaleItem>(value);
    convert<SalePayment>(value);
    convert<SalePerProfessional>(value);
    convert<Service>(value);
    try {
        (void)salesFromJsonArray(value);
        (void)professionalsFromJsonArray(value);
        (void)itensFromJsonArray(value);
    } catch (const ConversionError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = pdv::core::readJsonText(kavrin::fuzz::textOf(data, size));
    if (!json) {
        return 0;
    }
    convertAll(*json);
    const Json* inner =
        json->is_object() && json->contains("content") ? &(*json)["content"] : nullptr;
    if (inner != nullptr) {
        convertAll(*inner);
    }
    for (const Json* list : {&*json, inner}) {
        if (list != nullptr && list->is_array()) {
            for (const Json& element : *list) {
                convertAll(element);
            }
        }
    }
    return 0;
}
