// Record conversion: any JSON text read as the answers are read, then converted to every record
// (the value itself, each element of a list, and the "content" of an answer). A conversion
// either gives a record or throws ConversionError; nothing else may escape. The text goes both
// ways: read as `Json` (small answers, and fromJson, which writes the value out and reads it
// again), and read into a JsonDocument whose elements the large answers' records come from.
#include "core/api/answer_reading.h"
#include "core/json_document.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/company.h"
#include "core/models/conversion_error.h"
#include "core/models/customer.h"
#include "core/models/element_reader.h"
#include "core/models/finance_entry.h"
#include "core/models/item.h"
#include "core/models/lookup_records.h"
#include "core/models/material.h"
#include "core/models/product.h"
#include "core/models/professional.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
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
    convert<Appointment>(value);
    convert<Cashier>(value);
    convert<CheckCashier>(value);
    convert<Company>(value);
    convert<Customer>(value);
    convert<FinanceEntry>(value);
    convert<RegisterEntry>(value);
    convert<Item>(value);
    convert<EntryCategory>(value);
    convert<Channel>(value);
    convert<City>(value);
    convert<State>(value);
    convert<PaymentMethod>(value);
    convert<CardBrand>(value);
    convert<Material>(value);
    convert<RegisterPosition>(value);
    convert<Product>(value);
    convert<Professional>(value);
    convert<Sale>(value);
    convert<ComboComponent>(value);
    convert<SaleItem>(value);
    convert<SalePayment>(value);
    convert<SalePerProfessional>(value);
    convert<Service>(value);
    try {
        (void)salesFromJsonArray(value);
        (void)professionalsFromJsonArray(value);
        (void)itemsFromJsonArray(value);
    } catch (const ConversionError&) {
    }
}

template <typename Record> void convertElement(const pdv::core::JsonElement& value) {
    try {
        (void)pdv::core::recordFromElement<Record>(value);
    } catch (const ConversionError&) {
    }
}

void convertAllElements(const pdv::core::JsonElement& value) {
    using namespace pdv::core;
    convertElement<Appointment>(value);
    convertElement<Cashier>(value);
    convertElement<FinanceEntry>(value);
    convertElement<RegisterEntry>(value);
    convertElement<Item>(value);
    convertElement<RegisterPosition>(value);
    convertElement<Product>(value);
    convertElement<Sale>(value);
    convertElement<ComboComponent>(value);
    convertElement<SaleItem>(value);
    convertElement<SalePayment>(value);
    convertElement<SalePerProfessional>(value);
    convertElement<Service>(value);
    try {
        (void)recordsFromElementArray<Sale>(value, "Sale");
        (void)recordsFromElementArray<Item>(value, "Item");
    } catch (const ConversionError&) {
    }
    try {
        (void)readableAppointmentsFromElement(value);
    } catch (const ConversionError&) {
    }
}

// The answer's text the way the large answers are read.
void convertDocument(std::string text) {
    using namespace pdv::core;
    const auto document = JsonDocument::read(std::move(text));
    if (!document) {
        return;
    }
    const JsonElement& root = document->root();
    convertAllElements(root);
    convertAllElements(elementUnder(root, "content"));
    simdjson::dom::array list;
    if (root.get(list) == simdjson::SUCCESS) {
        for (const JsonElement element : list) {
            convertAllElements(element);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    convertDocument(std::string(kavrin::fuzz::textOf(data, size)));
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
