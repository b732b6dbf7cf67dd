#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/json.h"
#include "core/models/company.h"
#include "core/text/date_time.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

struct Sale;
struct SalePayment;
class SessionStore;

// What getInfo reads from a CF-e returned by the device.
struct CfeInfo {
    std::string xml;                          // the decoded CF-e text
    std::optional<std::string> invoiceNumber; // ide/nCFe
    std::optional<std::string> invoiceSerie;  // ide/numeroCaixa
    DateTime emissionAt;                      // local time at which getInfo ran
};

// The CF-e documents of a SAT unit (layout 0.07 of the sale data): the sale document sent to the
// device, its cancel document, and the reading of the CF-e the device returns. The builders never
// validate: a value the records do not hold gives an empty element.
struct CfeDocumentWriter {
    // The CF-e sale document as one line of XML text.
    static std::string saleXml(const Sale& sale, const Company& company,
                               const SatEnvironment& environment);
    // The det element nodes: products first, then every combo component, numbered from 1.
    static Json items(const Sale& sale);
    // The pgto element node: one MP per payment.
    static Json payments(const std::vector<SalePayment>& payments);
    // The cancel document of an access key of 44 digits (without the "CFe" prefix).
    static std::string cancelXml(std::string_view accessKey, const Company& company,
                                 const SatEnvironment& environment);
    // Reads the signed CF-e as the device returns it (Base64). Fails when the text is not Base64,
    // the decoded text is not well-formed XML, or CFe/infCFe/ide is missing.
    static std::expected<CfeInfo, std::string> getInfo(std::string_view cfeBase64,
                                                       const DateTime& now);
};

// The company of the session (key "company"); fails when it is missing or not a company record.
std::expected<Company, std::string> sessionCompany(const SessionStore& session);

} // namespace pdv::core
