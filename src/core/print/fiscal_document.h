#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pdv::core::print {

// One line of an authorised fiscal document, values as the document writes them.
struct FiscalLine {
    std::string description;              // xProd
    std::optional<std::string> quantity;  // qCom
    std::optional<std::string> unitPrice; // vUnCom
    std::string discount;                 // vDesc; empty when absent
    std::optional<std::string> total;     // the line's total
};

struct FiscalPayment {
    std::string code;                 // cMP (CF-e) or tPag (NFC-e)
    std::optional<std::string> value; // vMP or vPag
};

// What the fiscal receipt prints from an authorised CF-e or NFC-e. Amounts stay the document's
// decimal texts; the layout reads them and fails on one that is absent or not a number.
struct FiscalDocument {
    std::string kind; // "CFe" or "NFe"
    std::string emitterName;
    std::string emitterCnpj;
    std::string street;
    std::string number;
    std::string consumerCpf;
    std::string consumerCnpj;
    std::string documentNumber; // ide/nCFe or ide/nNF
    std::vector<FiscalLine> lines;
    std::optional<std::string> subtotal;
    std::optional<std::string> discount;
    std::optional<std::string> surcharge; // absent when the document has none
    std::optional<std::string> total;
    bool hasPaymentGroup = false;
    std::vector<FiscalPayment> payments;
    std::optional<std::string> change; // absent when the document has none
    std::string accessKey;             // 44 digits, without the "CFe"/"NFe" prefix
    std::string qrContent;
};

// What the cancellation extract prints from the CF-e that cancels a sale (root CFeCanc), as the
// SAT device answers it.
struct FiscalCancellation {
    std::string emitterName;
    std::string emitterCnpj;
    std::string street;
    std::string number;
    std::string consumerCpf;
    std::string consumerCnpj;
    std::string documentNumber;       // ide/nCFe of the cancelling CF-e
    std::string satSerial;            // ide/nserieSAT
    std::string issuedDate;           // ide/dEmi, AAAAMMDD
    std::string issuedTime;           // ide/hEmi, HHMMSS
    std::optional<std::string> total; // total/vCFe: the cancelled CF-e's total
    std::string cancelledKey;         // infCFe/@chCanc, 44 digits, without "CFe"
    std::string accessKey;            // the cancelling CF-e's own key, without "CFe"
    std::string qrContent;
};

} // namespace pdv::core::print
