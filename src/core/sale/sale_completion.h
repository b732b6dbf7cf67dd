#pragma once

#include "core/models/company.h"
#include "core/models/sale.h"
#include "core/sat/sat_reply.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// The rules of a sale's completion (`PaymentController`): what follows a post, when a device answer
// is an issued CF-e, and which way a cancellation goes.

// What the post-sale dialog does, by the company's "auto_issue".
enum class PostSaleStep {
    IssueAtOnce, // true: the fiscal document is issued at once, no buttons
    ReturnOnly,  // null: nothing is issued, no buttons
    AskOperator, // false: the operator chooses with the buttons
};
PostSaleStep postSaleStep(const Company& company);

// The post-sale dialog's buttons when the operator chooses: " EMITIR NFE" only when the unit has
// a state tax id; " EMITIR RECIBO" and "NOVA VENDA" always.
bool offersFiscalIssue(const Company& company);

// The post-sale dialog's figures: the sale's number, "Venda nº 123" (empty while the id is not
// known, 0), and the change to give, "Troco: R$ 20,00" (empty without change).
std::string postSaleNumberText(std::int64_t saleId);
std::string postSaleChangeText(std::optional<double> change);

// How a unit issues its fiscal document ("is_using_sat"): through its SAT device (true), through
// the backend as an NFC-e (false), or not at all (null).
enum class FiscalIssueWay { SatDevice, Backend, None };
FiscalIssueWay fiscalIssueWay(const Company& company);

// The device issued the CF-e: its "arquivoCFeBase64" is longer than 100 characters.
bool isIssuedCfe(const SatReply& reply);

// The sale's access key from the device's "chaveConsulta": the text without its first three
// characters ("CFe" + 44 digits gives the 44 digits); empty when it is that short.
std::string accessKeyFromChave(std::string_view chaveConsulta);

// How long after its emission a CF-e is still cancelled on the device first.
inline constexpr std::int64_t deviceCancelWindowSeconds = 3 * 3600 + 15 * 60;

// A cancellation goes to the device first when the unit issues through a SAT device, the sale has
// products, was issued (its emission instant is known), is not cancelled yet, and now is before
// its emission + 3 hours 15 minutes. Instants are seconds since the epoch (UTC).
bool cancelsOnDeviceFirst(const Company& company, const Sale& sale,
                          std::optional<std::int64_t> emissionInstant, std::int64_t nowInstant);

// Whether the backend holds the sale as cancelled ("DELETED", or a cancellation time).
bool isCancelledSale(const Sale& sale);

// Seconds since the epoch of a UTC date-time (its fields read as UTC whatever its flag).
std::int64_t epochSecondsOfUtc(const DateTime& utc);

} // namespace pdv::core
