#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pdv::sandbox {

// What an authorised NFC-e (model 65, layout 4.00) says, before it is written as nfeProc XML.
struct NfceEmitter {
    std::string cnpj; // 14 digits
    std::string stateRegistration;
    std::string name;
    std::string street;
    std::string number;
    std::string district;
    std::string cityCode; // IBGE, 7 digits
    std::string cityName;
    std::string uf;
    std::string phone;
};

struct NfceConsumer {
    std::string taxId; // 11 digits (CPF) or 14 (CNPJ)
    std::string name;
};

struct NfceLine {
    std::string code;
    std::string description;
    std::string ncm;
    std::string cfop;
    std::string unit;
    double quantity = 0;
    double unitPrice = 0;
    double discount = 0;
    std::string csosn;
    std::string origin;
    std::string pisCst;
    std::string cofinsCst;
};

struct NfcePayment {
    std::string code; // tPag: "01" cash, "03" credit card, ...
    double amount = 0;
};

struct NfceDocument {
    std::string accessKey; // 44 digits
    int stateCode = 35;
    std::string randomCode; // cNF
    long long number = 0;
    int serie = 1;
    std::string emittedAt; // "2026-12-16T10:20:30-03:00"
    bool production = false;
    NfceEmitter emitter;
    std::optional<NfceConsumer> consumer;
    std::vector<NfceLine> lines;
    std::vector<NfcePayment> payments;
    double change = 0;
    std::string cscId;
    std::string cscToken;
    std::string protocol; // nProt, 15 digits
};

// Spreads a discount on the whole sale (the client's general discount) over the lines' discount
// (vDesc): each line takes a share in proportion to its value after its own discount, in cents;
// the cents that rounding leaves go one by one to the lines with the largest remainders. No line
// takes more than its value; a discount above the lines' value is cut to it.
void spreadSaleDiscount(std::vector<NfceLine>& lines, double discount);

// The nfeProc document: NFe (infNFe with ide, emit, dest, det, total/ICMSTot, transp, pag,
// infNFeSupl with the version-2 QR code) and protNFe with status 100.
std::string nfeProcXml(const NfceDocument& document);
// The QR code text: the consultation address with p=key|2|tpAmb|cscId|SHA-1 hash.
std::string nfceQrCode(const NfceDocument& document);

} // namespace pdv::sandbox
