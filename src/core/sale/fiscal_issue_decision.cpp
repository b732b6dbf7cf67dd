/*
 * Decides how a sale's fiscal document is issued, reads and applies the backend's NFC-e answer,
 * and rules on CF-e documents kept for later sending. issueStep tests its cases in a fixed order:
 * a cancellation outranks an existing document, which outranks the issue way. readNfceAnswer turns
 * the raw JSON into an NfceAnswer once, and applyNfceAnswer copies that onto the sale.
 * sendsPendingCfeNow decides from the current context whether a kept CF-e may be sent, and
 * storedCfeStep compares it with the backend's stored sale.
 */
#include "core/sale/fiscal_issue_decision.h"

#include "core/api/api_error.h"

namespace pdv::core {

IssueStep issueStep(const Sale& sale, FiscalIssueWay way) {
    if (sale.status == "DELETED")
        return IssueStep::Cancelled;
    // Both parts are required: an access key without the authorisation XML falls through to
    // issuing.
    if (!sale.accessKey.value_or("").empty() && sale.authorizationXml)
        return IssueStep::PrintExisting;
    if (way == FiscalIssueWay::SatDevice)
        return IssueStep::IssueOnDevice;
    // This test comes after the SAT branch, so a sale with no product line on a SAT device still
    // goes to the device.
    if (!sale.hasProducts())
        return IssueStep::ServicesOnly;
    return IssueStep::IssueByBackend;
}

namespace {

std::optional<std::string> nfceAnswerText(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key) || map[key].is_null())
        return std::nullopt;
    // A value that is not a string goes through valueText, so "invoice_number": 123 becomes its
    // text.
    return map[key].is_string() ? map[key].get<std::string>() : valueText(map[key]);
}

} // namespace

NfceAnswer readNfceAnswer(const Json& answer) {
    NfceAnswer read{.authorizationXml = nfceAnswerText(answer, "authorization_xml"),
                    .invoiceNumber = nfceAnswerText(answer, "invoice_number"),
                    .invoiceSerie = nfceAnswerText(answer, "invoice_serie"),
                    .emissionAt = std::nullopt,
                    .accessKey = nfceAnswerText(answer, "access_key")};
    if (const auto emission = nfceAnswerText(answer, "emission_at"))
        read.emissionAt = readIso8601(*emission);
    return read;
}

void applyNfceAnswer(Sale& sale, const NfceAnswer& answer) {
    sale.authorizationXml = answer.authorizationXml;
    sale.invoiceNumber = answer.invoiceNumber;
    sale.invoiceSerie = answer.invoiceSerie;
    if (answer.emissionAt)
        sale.emissionAt = answer.emissionAt;
    sale.accessKey = answer.accessKey;
}

bool backendTookCfe(const Json& answer) {
    return answer.is_object() && answer.contains("result") && answer["result"] == "success";
}

bool sendsPendingCfeNow(const AuthorizedCfe& cfe, const PendingCfeContext& now, bool busy) {
    if (busy || cfe.saleId == now.leaveOut)
        return false;
    // A CF-e without a company id passes this check under any unit.
    if (cfe.companyId && cfe.companyId != now.companyId)
        return false;
    // An empty backend on the kept CF-e matches whatever backend is current.
    return cfe.backend.empty() || cfe.backend == now.backend;
}

StoredCfeStep storedCfeStep(const Sale& stored, const AuthorizedCfe& cfe) {
    const std::string key = stored.accessKey.value_or("");
    // An absent access key and an empty one both mean the sale has none, and the CF-e is sent.
    if (key.empty())
        return StoredCfeStep::Send;
    return key == cfe.accessKey ? StoredCfeStep::AlreadyTaken : StoredCfeStep::OtherDocument;
}

} // namespace pdv::core
