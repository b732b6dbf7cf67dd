#pragma once

#include "core/json_document.h"
#include "core/models/appointment.h"
#include "core/models/cashier.h"
#include "core/models/finance_entry.h"
#include "core/models/item.h"
#include "core/models/product.h"
#include "core/models/register_entry.h"
#include "core/models/register_position.h"
#include "core/models/sale.h"
#include "core/models/sale_item.h"
#include "core/models/sale_payment.h"
#include "core/models/sale_per_professional.h"
#include "core/models/service.h"

namespace pdv::core {

// The records of the large answers (the catalogue, the sales, the register's lists, the entries,
// the appointments and the reports) are read straight from a JsonDocument's elements; their
// fromJson(Json) goes through the same reading. Each is defined in its record's source.
template <typename Record> Record recordFromElement(const JsonElement& element);

template <> Appointment recordFromElement<Appointment>(const JsonElement& element);
template <> Cashier recordFromElement<Cashier>(const JsonElement& element);
template <> FinanceEntry recordFromElement<FinanceEntry>(const JsonElement& element);
template <> RegisterEntry recordFromElement<RegisterEntry>(const JsonElement& element);
template <> Item recordFromElement<Item>(const JsonElement& element);
template <> RegisterPosition recordFromElement<RegisterPosition>(const JsonElement& element);
template <> Product recordFromElement<Product>(const JsonElement& element);
template <> Sale recordFromElement<Sale>(const JsonElement& element);
template <> SaleItem recordFromElement<SaleItem>(const JsonElement& element);
template <> ComboComponent recordFromElement<ComboComponent>(const JsonElement& element);
template <> SalePayment recordFromElement<SalePayment>(const JsonElement& element);
template <> SalePerProfessional recordFromElement<SalePerProfessional>(const JsonElement& element);
template <> Service recordFromElement<Service>(const JsonElement& element);

// The calendar's reading of an appointment list, from a document's element.
AppointmentList readableAppointmentsFromElement(const JsonElement& list);

} // namespace pdv::core
