#pragma once

#include "core/json.h"
#include "core/models/sale.h"
#include "core/sale/sale_completion.h"
#include "core/sat/authorized_cfe_keeper.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::core {

// What the issue of a sale's fiscal document does with the sale as the backend has it.
enum class IssueStep {
    Cancelled,      // "DELETED": no fiscal document is issued
    PrintExisting,  // an access key and the authorised document: printed, never issued again
    ServicesOnly,   // issued by the backend but without a product line: there is no NFC-e
    IssueOnDevice,  // the CF-e on the unit's SAT device
    IssueByBackend, // the NFC-e by the backend
};
// `way` is the unit's (fiscalIssueWay); a unit without one issues nothing, so it never asks.
IssueStep issueStep(const Sale& sale, FiscalIssueWay way);

// The backend's answer to an NFC-e issue, read once. A member missing, null or of another type is
// absent (a number is taken as its text); an emission time that is not ISO-8601 is absent.
struct NfceAnswer {
    std::optional<std::string> authorizationXml;
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> invoiceSerie;
    std::optional<DateTime> emissionAt;
    std::optional<std::string> accessKey;
};
NfceAnswer readNfceAnswer(const Json& answer);
// The issued sale: its document, number, series and access key as the answer gives them (absent
// ones cleared); the emission time only when the answer has one.
void applyNfceAnswer(Sale& sale, const NfceAnswer& answer);

// The backend took a CF-e sent to it: its answer is {"result": "success"}.
bool backendTookCfe(const Json& answer);

// Whether a kept CF-e waiting for the backend is sent now: not the sale just posted
// (`leaveOut`), not one being sent or issued (`busy`), and only under its own unit and backend.
struct PendingCfeContext {
    std::optional<std::int64_t> leaveOut;
    std::optional<std::int64_t> companyId;
    std::string backend;
};
bool sendsPendingCfeNow(const AuthorizedCfe& cfe, const PendingCfeContext& now, bool busy);

// A kept CF-e against the backend's sale of its number: the sale has no access key yet (send
// it), has this CF-e's key (the backend took it; only the mark is left), or has another document.
enum class StoredCfeStep { Send, AlreadyTaken, OtherDocument };
StoredCfeStep storedCfeStep(const Sale& stored, const AuthorizedCfe& cfe);

} // namespace pdv::core
