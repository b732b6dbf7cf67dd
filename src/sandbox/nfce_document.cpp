/*
 * Builds the nfeProc XML of an authorised NFC-e from an NfceDocument and computes its QR code
 * text. nfeProcXml appends the nodes in a fixed order by calling one writer per group (ide, emit,
 * dest, each det, total, then transp and pag), then infNFeSupl with the QR code, then protNFe; the
 * writers only read the document. Each line's value is rounded to cents the same way in det and in
 * the totals, so ICMSTot's vProd equals the sum of the lines. spreadSaleDiscount changes the
 * lines' discounts in place and is not called by nfeProcXml, so a caller runs it on the lines
 * beforehand.
 */
#include "sandbox/nfce_document.h"

#include "sandbox/secrets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

namespace pdv::sandbox {

namespace {

// %.*f takes the number of decimals from the argument; the + 0.0 keeps a negative zero from
// printing with a minus sign.
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value + 0.0);
    return buffer;
}

double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Each line is rounded on its own, so the totals add up exactly the cents that each det shows.
double lineTotal(const NfceLine& line) {
    return cents(line.quantity * line.unitPrice);
}

// pugixml copies the text on assignment, so the string's buffer need not outlive the call.
void add(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text() = text.c_str();
}

// Replaces the consumer's name in dest whenever production is false.
const char* kTestConsumerName = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

std::string consultationBase(bool production) {
    return production
               ? "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
                 "ConsultaQRCode.aspx"
               : "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
                 "ConsultaQRCode.aspx";
}

// Each character is passed to toupper as unsigned char, which keeps bytes above 127 valid
// arguments.
std::string upper(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void writeIde(pugi::xml_node infNFe, const NfceDocument& d) {
    auto ide = infNFe.append_child("ide");
    add(ide, "cUF", std::to_string(d.stateCode));
    add(ide, "cNF", d.randomCode);
    add(ide, "natOp", "VENDA");
    add(ide, "mod", "65");
    add(ide, "serie", std::to_string(d.serie));
    add(ide, "nNF", std::to_string(d.number));
    add(ide, "dhEmi", d.emittedAt);
    add(ide, "tpNF", "1");
    add(ide, "idDest", "1");
    add(ide, "cMunFG", d.emitter.cityCode);
    add(ide, "tpImp", "4");
    add(ide, "tpEmis", "1");
    // cDV is the access key's last digit, at index 43 of 44. A key shorter than 43 characters
    // makes substr throw std::out_of_range.
    add(ide, "cDV", d.accessKey.substr(43));
    // tpAmb is 1 in production and 2 otherwise; protNFe and the QR code use the same rule.
    add(ide, "tpAmb", d.production ? "1" : "2");
    add(ide, "finNFe", "1");
    add(ide, "indFinal", "1");
    add(ide, "indPres", "1");
    add(ide, "procEmi", "0");
    add(ide, "verProc", "pdv-sandbox");
}

void writeEmit(pugi::xml_node infNFe, const NfceDocument& d) {
    auto emit = infNFe.append_child("emit");
    add(emit, "CNPJ", d.emitter.cnpj);
    add(emit, "xNome", d.emitter.name);
    add(emit, "xFant", d.emitter.name);
    auto address = emit.append_child("enderEmit");
    add(address, "xLgr", d.emitter.street);
    add(address, "nro", d.emitter.number);
    add(address, "xBairro", d.emitter.district);
    add(address, "cMun", d.emitter.cityCode);
    add(address, "xMun", d.emitter.cityName);
    add(address, "UF", d.emitter.uf);
    add(address, "cPais", "1058");
    add(address, "xPais", "BRASIL");
    if (!d.emitter.phone.empty())
        add(address, "fone", d.emitter.phone);
    add(emit, "IE", d.emitter.stateRegistration);
    add(emit, "CRT", "1");
}

void writeDest(pugi::xml_node infNFe, const NfceDocument& d) {
    // There is no dest group without a consumer or with an empty tax id. A 14-character id is
    // written as CNPJ and any other length as CPF.
    if (!d.consumer || d.consumer->taxId.empty())
        return;
    auto dest = infNFe.append_child("dest");
    add(dest, d.consumer->taxId.size() == 14 ? "CNPJ" : "CPF", d.consumer->taxId);
    add(dest, "xNome", d.production ? d.consumer->name : kTestConsumerName);
    add(dest, "indIEDest", "9");
}

void writeLine(pugi::xml_node infNFe, const NfceLine& line, int index) {
    auto det = infNFe.append_child("det");
    // nItem comes from the caller's 1-based counter.
    det.append_attribute("nItem") = index;
    auto prod = det.append_child("prod");
    add(prod, "cProd", line.code);
    add(prod, "cEAN", "SEM GTIN");
    add(prod, "xProd", line.description);
    add(prod, "NCM", line.ncm);
    add(prod, "CFOP", line.cfop);
    add(prod, "uCom", line.unit);
    // Quantities have four decimals and prices two; vProd uses the same rounded total that the
    // ICMSTot sum adds.
    add(prod, "qCom", fixed(line.quantity, 4));
    add(prod, "vUnCom", fixed(line.unitPrice, 2));
    add(prod, "vProd", fixed(lineTotal(line), 2));
    add(prod, "cEANTrib", "SEM GTIN");
    add(prod, "uTrib", line.unit);
    add(prod, "qTrib", fixed(line.quantity, 4));
    add(prod, "vUnTrib", fixed(line.unitPrice, 2));
    // A discount of 0.004 or less is omitted, so a line without a discount carries no vDesc.
    if (line.discount > 0.004)
        add(prod, "vDesc", fixed(line.discount, 2));
    add(prod, "indTot", "1");
    auto tax = det.append_child("imposto");
    // The tax groups are fixed: ICMSSN102 with the line's origin and CSOSN, and PIS and COFINS as
    // Outr with a zero base, rate and value. Only the codes come from the line.
    auto icms = tax.append_child("ICMS").append_child("ICMSSN102");
    add(icms, "orig", line.origin);
    add(icms, "CSOSN", line.csosn);
    auto pis = tax.append_child("PIS").append_child("PISOutr");
    add(pis, "CST", line.pisCst);
    add(pis, "vBC", "0.00");
    add(pis, "pPIS", "0.0000");
    add(pis, "vPIS", "0.00");
    auto cofins = tax.append_child("COFINS").append_child("COFINSOutr");
    add(cofins, "CST", line.cofinsCst);
    add(cofins, "vBC", "0.00");
    add(cofins, "pCOFINS", "0.0000");
    add(cofins, "vCOFINS", "0.00");
}

void writeTotals(pugi::xml_node infNFe, const NfceDocument& d) {
    double products = 0;
    double discount = 0;
    for (const auto& line : d.lines) {
        products += lineTotal(line);
        discount += cents(line.discount);
    }
    auto totals = infNFe.append_child("total").append_child("ICMSTot");
    for (const char* zero :
         {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet"})
        add(totals, zero, "0.00");
    add(totals, "vProd", fixed(products, 2));
    add(totals, "vFrete", "0.00");
    add(totals, "vSeg", "0.00");
    add(totals, "vDesc", fixed(discount, 2));
    for (const char* zero : {"vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro"})
        add(totals, zero, "0.00");
    add(totals, "vNF", fixed(products - discount, 2));
}

void writePayments(pugi::xml_node infNFe, const NfceDocument& d) {
    // transp is appended here so that it falls between total and pag in the output.
    add(infNFe.append_child("transp"), "modFrete", "9");
    auto pag = infNFe.append_child("pag");
    for (const auto& payment : d.payments) {
        auto detPag = pag.append_child("detPag");
        add(detPag, "tPag", payment.code);
        add(detPag, "vPag", fixed(payment.amount, 2));
    }
    // vTroco is written even when the change is zero.
    add(pag, "vTroco", fixed(d.change, 2));
}

// Always authorised: cStat 100 with the document's protocol, and dhRecbto equal to the emission
// time.
void writeProtocol(pugi::xml_node proc, const NfceDocument& d) {
    auto prot = proc.append_child("protNFe");
    prot.append_attribute("versao") = "4.00";
    auto info = prot.append_child("infProt");
    add(info, "tpAmb", d.production ? "1" : "2");
    add(info, "verAplic", "SP_NFCE_PL_009_V400");
    add(info, "chNFe", d.accessKey);
    add(info, "dhRecbto", d.emittedAt);
    add(info, "nProt", d.protocol);
    add(info, "cStat", "100");
    add(info, "xMotivo", "Autorizado o uso da NF-e");
}

} // namespace

// Works in whole cents as integers. values holds each line's total minus its own discount, floored
// at zero, and total holds their sum.
void spreadSaleDiscount(std::vector<NfceLine>& lines, double discount) {
    std::vector<long long> values;
    long long total = 0;
    for (const auto& line : lines) {
        long long value =
            std::llround(lineTotal(line) * 100.0) - std::llround(line.discount * 100.0);
        values.push_back(std::max(0LL, value));
        total += values.back();
    }
    // The discount is capped at the lines' value. When total is 0, amount is 0 and the function
    // returns before any division.
    long long amount = std::min(std::llround(discount * 100.0), total);
    if (amount <= 0)
        return;
    std::vector<long long> shares(lines.size());
    std::vector<std::pair<long long, std::size_t>> remainders;
    long long given = 0;
    // Integer shares round down, and the remainders record how much each line lost. Example:
    // values 1000 and 500 with amount 100 give shares 66 and 33, remainders 1000 and 500, and
    // given 99.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shares[i] = amount * values[i] / total;
        given += shares[i];
        remainders.emplace_back(amount * values[i] % total, i);
    }
    // Largest remainder first; stable_sort keeps the line order among equal remainders.
    std::ranges::stable_sort(remainders, std::greater<>{},
                             &std::pair<long long, std::size_t>::first);
    // Hands out the missing cents one at a time and skips any line already at its full value. In
    // the example the first line gets the cent and ends at 67.
    for (std::size_t k = 0; given < amount && k < remainders.size(); ++k) {
        const std::size_t i = remainders[k].second;
        if (shares[i] < values[i]) {
            ++shares[i];
            ++given;
        }
    }
    // The share is added to the line's existing discount, both in cents.
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].discount =
            cents(cents(lines[i].discount) + static_cast<double>(shares[i]) / 100.0);
}

std::string nfceQrCode(const NfceDocument& d) {
    std::string tpAmb = d.production ? "1" : "2";
    // The CSC token enters only the hash, never the address. The hash is the upper-case hex of
    // data followed by the token.
    std::string data = d.accessKey + "|2|" + tpAmb + "|" + d.cscId;
    std::string hash = upper(sha1Hex(data + d.cscToken));
    return consultationBase(d.production) + "?p=" + data + "|" + hash;
}

std::string nfeProcXml(const NfceDocument& d) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto proc = document.append_child("nfeProc");
    // The namespace is declared on both nfeProc and NFe.
    proc.append_attribute("xmlns") = "http://www.portalfiscal.inf.br/nfe";
    proc.append_attribute("versao") = "4.00";
    auto nfe = proc.append_child("NFe");
    nfe.append_attribute("xmlns") = "http://www.portalfiscal.inf.br/nfe";
    auto infNFe = nfe.append_child("infNFe");
    infNFe.append_attribute("Id") = ("NFe" + d.accessKey).c_str();
    infNFe.append_attribute("versao") = "4.00";
    writeIde(infNFe, d);
    writeEmit(infNFe, d);
    writeDest(infNFe, d);
    int index = 1;
    for (const auto& line : d.lines)
        writeLine(infNFe, line, index++);
    writeTotals(infNFe, d);
    writePayments(infNFe, d);
    // infNFeSupl is a child of NFe placed after infNFe, and protNFe follows NFe inside nfeProc.
    auto supplement = nfe.append_child("infNFeSupl");
    add(supplement, "qrCode", nfceQrCode(d));
    add(supplement, "urlChave",
        d.production ? "https://www.nfce.fazenda.sp.gov.br/consulta"
                     : "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    writeProtocol(proc, d);
    std::ostringstream out;
    // format_raw writes no indentation or line breaks between nodes.
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

} // namespace pdv::sandbox
