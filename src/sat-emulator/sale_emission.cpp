#include "sale_emission.h"

#include "access_key.h"
#include "cfe_parts.h"
#include "core/fiscal/base64.h"
#include "document_checks.h"
#include "emulator_reply.h"
#include "qr_signature.h"

#include <cmath>
#include <optional>
#include <variant>

namespace kavrin::satemu {

namespace {

bool isSupportedLayout(std::string_view version) {
    return version == "0.07" || version == "0.08";
}

long long toCents(double value) {
    return std::llround(value * 100.0);
}

struct Totals {
    long long products = 0;  // vProd
    long long discounts = 0; // vDesc
    long long others = 0;    // vOutro
    long long cfe = 0;       // vCFe
    long long paid = 0;      // sum of vMP
};

// Copies one det of the sale data into the CF-e, adding vProd and vItem; adds to the totals.
std::optional<Refusal> appendLine(pugi::xml_node infCFe, const pugi::xml_node& input, int number,
                                  Totals& totals) {
    const pugi::xml_node prod = input.child("prod");
    if (!prod) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: item " + std::to_string(number) + " sem o grupo prod"};
    }
    double quantity = 0, unitPrice = 0, discount = 0, other = 0;
    if (!parseDecimal(childText(prod, "qCom"), quantity) || quantity <= 0 ||
        !parseDecimal(childText(prod, "vUnCom"), unitPrice) || unitPrice < 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: quantidade ou valor unitário inválido no item " +
                           std::to_string(number)};
    }
    const std::string discountText = childText(prod, "vDesc");
    const std::string otherText = childText(prod, "vOutro");
    if ((!discountText.empty() && !parseDecimal(discountText, discount)) ||
        (!otherText.empty() && !parseDecimal(otherText, other)) || discount < 0 || other < 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: desconto ou acréscimo inválido no item " +
                           std::to_string(number)};
    }
    const long long lineProducts = std::llround(quantity * unitPrice * 100.0);
    const long long lineItem = lineProducts - toCents(discount) + toCents(other);
    if (lineItem < 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: desconto maior que o valor do item " + std::to_string(number)};
    }
    totals.products += lineProducts;
    totals.discounts += toCents(discount);
    totals.others += toCents(other);
    totals.cfe += lineItem;

    pugi::xml_node det = infCFe.append_child("det");
    det.append_attribute("nItem").set_value(number);
    pugi::xml_node outProd = det.append_child("prod");
    for (const pugi::xml_node& child : prod.children()) {
        outProd.append_copy(child);
        if (std::string_view(child.name()) == "vUnCom") {
            appendText(outProd, "vProd", centsText(lineProducts));
        }
    }
    appendText(outProd, "vItem", centsText(lineItem));
    if (const pugi::xml_node tax = input.child("imposto")) {
        det.append_copy(tax);
    }
    return std::nullopt;
}

struct Issued {
    std::string cfe;
    std::string accessKey;
    std::string qrSignature;
    LastSale sale;
};

std::variant<Refusal, Issued> issue(const EmulatorSettings& settings, EmulatorState& state,
                                    const DeviceCall& call, std::string_view text) {
    pugi::xml_document input;
    if (auto refusal = parseDocument(input, text, codes::saleInvalidContent)) {
        return *refusal;
    }
    const pugi::xml_node inf = input.child("CFe").child("infCFe");
    if (!inf) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: o documento não é um CFe com infCFe"};
    }
    const std::string version = inf.attribute("versaoDadosEnt").value();
    if (!isSupportedLayout(version)) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: versão do leiaute dos dados de entrada não suportada (" +
                           version + ")"};
    }
    const pugi::xml_node ide = inf.child("ide");
    if (auto refusal = checkApplicationLink(settings, ide, codes::saleAcLinkMismatch)) {
        return *refusal;
    }
    const pugi::xml_node emit = inf.child("emit");
    if (childText(emit, "CNPJ") != settings.emitterCnpj) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: CNPJ do emitente diferente do contribuinte do SAT"};
    }
    const std::string cashRegister = childText(ide, "numeroCaixa");
    if (cashRegister.size() != 3) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: numeroCaixa deve ter 3 dígitos"};
    }

    const int cfeNumber = state.followingCfeNumber();
    char numberText[8];
    std::snprintf(numberText, sizeof numberText, "%06d", cfeNumber);
    const std::string accessKey =
        buildAccessKey({settings.stateCode, call.now.yearMonth(), settings.emitterCnpj,
                        settings.serialNumber, cfeNumber, call.randomCode});

    pugi::xml_document cfe;
    pugi::xml_node outInf = cfe.append_child("CFe").append_child("infCFe");
    outInf.append_attribute("versaoDadosEnt").set_value(version.c_str());
    outInf.append_attribute("versaoSB").set_value("010000");
    outInf.append_attribute("versao").set_value(version.c_str());
    outInf.append_attribute("Id").set_value(("CFe" + accessKey).c_str());

    pugi::xml_node outIde = outInf.append_child("ide");
    appendText(outIde, "cUF", accessKey.substr(0, 2));
    appendText(outIde, "cNF", accessKey.substr(34, 6));
    appendText(outIde, "mod", "59");
    appendText(outIde, "nserieSAT", accessKey.substr(22, 9));
    appendText(outIde, "nCFe", numberText);
    appendText(outIde, "dEmi", call.now.date());
    appendText(outIde, "hEmi", call.now.time());
    appendText(outIde, "cDV", accessKey.substr(43, 1));
    appendText(outIde, "tpAmb", "2");
    appendText(outIde, "CNPJ", childText(ide, "CNPJ"));
    appendText(outIde, "signAC", childText(ide, "signAC"));
    pugi::xml_node qrNode = appendText(outIde, "assinaturaQRCODE", "");
    appendText(outIde, "numeroCaixa", cashRegister);

    appendEmitter(outInf, settings, true);

    LastSale sale;
    const pugi::xml_node dest = inf.child("dest");
    pugi::xml_node outDest = outInf.append_child("dest");
    for (const char* element : {"CNPJ", "CPF"}) {
        const std::string document = childText(dest, element);
        if (!document.empty()) {
            sale.buyerElement = element;
            sale.buyerDocument = document;
            appendText(outDest, element, document);
            const std::string name = childText(dest, "xNome");
            if (!name.empty()) {
                appendText(outDest, "xNome", name);
            }
            break;
        }
    }

    Totals totals;
    int number = 0;
    for (const pugi::xml_node& det : inf.children("det")) {
        if (auto refusal = appendLine(outInf, det, ++number, totals)) {
            return *refusal;
        }
    }
    if (number == 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: CF-e sem itens (det)"};
    }

    // A discount on the subtotal (DescAcrEntr/vDescSubtot) comes off the CF-e's value.
    const std::string subtotalDiscountText =
        childText(inf.child("total").child("DescAcrEntr"), "vDescSubtot");
    long long subtotalDiscount = 0;
    if (!subtotalDiscountText.empty()) {
        double value = 0;
        if (!parseDecimal(subtotalDiscountText, value) || value < 0 ||
            toCents(value) > totals.cfe) {
            return Refusal{codes::saleInvalidContent, codes::rejection,
                           "Rejeição: desconto sobre o subtotal inválido (vDescSubtot)"};
        }
        subtotalDiscount = toCents(value);
        totals.cfe -= subtotalDiscount;
    }

    pugi::xml_node total = outInf.append_child("total");
    pugi::xml_node icms = total.append_child("ICMSTot");
    appendText(icms, "vICMS", "0.00");
    appendText(icms, "vProd", centsText(totals.products));
    appendText(icms, "vDesc", centsText(totals.discounts));
    appendText(icms, "vPIS", "0.00");
    appendText(icms, "vCOFINS", "0.00");
    appendText(icms, "vPISST", "0.00");
    appendText(icms, "vCOFINSST", "0.00");
    appendText(icms, "vOutro", centsText(totals.others));
    appendText(total, "vCFe", centsText(totals.cfe));
    if (!subtotalDiscountText.empty()) {
        appendText(total.append_child("DescAcrEntr"), "vDescSubtot", centsText(subtotalDiscount));
    }
    const std::string lawTaxes = childText(inf.child("total"), "vCFeLei12741");
    appendText(total, "vCFeLei12741", lawTaxes.empty() ? "0.00" : lawTaxes);

    const pugi::xml_node payments = inf.child("pgto");
    pugi::xml_node outPayments = outInf.append_child("pgto");
    int paymentCount = 0;
    for (const pugi::xml_node& mp : payments.children("MP")) {
        double amount = 0;
        const std::string method = childText(mp, "cMP");
        if (method.size() != 2 || !parseDecimal(childText(mp, "vMP"), amount) || amount < 0) {
            return Refusal{codes::saleInvalidContent, codes::rejection,
                           "Rejeição: meio de pagamento inválido (cMP/vMP) no pagamento " +
                               std::to_string(paymentCount + 1)};
        }
        ++paymentCount;
        totals.paid += toCents(amount);
        pugi::xml_node outMp = outPayments.append_child("MP");
        appendText(outMp, "cMP", method);
        appendText(outMp, "vMP", centsText(toCents(amount)));
    }
    if (paymentCount == 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: CF-e sem meio de pagamento (MP)"};
    }
    if (totals.paid < totals.cfe) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: total dos pagamentos menor que o valor do CF-e"};
    }
    appendText(outPayments, "vTroco", centsText(totals.paid - totals.cfe));

    Issued issued;
    issued.accessKey = accessKey;
    issued.qrSignature = qrCodeSignature(accessKey + "|" + call.now.timeStamp() + "|" +
                                         centsText(totals.cfe) + "|" + sale.buyerDocument);
    qrNode.append_child(pugi::node_pcdata).set_value(issued.qrSignature.c_str());
    issued.cfe = documentText(cfe);
    sale.accessKey = accessKey;
    sale.issuedAt = call.now.epochSeconds;
    sale.total = centsText(totals.cfe);
    issued.sale = sale;
    state.lastCfeNumber = cfeNumber;
    return issued;
}

} // namespace

std::string emitSale(const EmulatorSettings& settings, EmulatorState& state, const DeviceCall& call,
                     std::string_view document) {
    if (call.activationCode != settings.activationCode) {
        return refusalReply(call.sessionNumber, codes::saleBadActivationCode, codes::noAlert,
                            "Código de ativação inválido.");
    }
    if (document.size() > maximumDocumentSize) {
        return refusalReply(call.sessionNumber, codes::saleTooLarge, codes::noAlert,
                            "Tamanho do CF-e-SAT superior a 1.500KB.");
    }
    auto result = issue(settings, state, call, document);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        return refusalReply(call.sessionNumber, refusal->code, refusal->alert, refusal->message);
    }
    auto& issued = std::get<Issued>(result);
    state.lastSale = issued.sale;
    return std::to_string(call.sessionNumber) + "|" + std::string(codes::saleIssued) + "|" +
           std::string(codes::noAlert) + "|Emitido com sucesso + conteúdo notas.|||" +
           pdv::core::base64Encode(issued.cfe) + "|" + call.now.timeStamp() + "|CFe" +
           issued.accessKey + "|" + issued.sale.total + "|" + issued.sale.buyerDocument + "|" +
           issued.qrSignature;
}

} // namespace kavrin::satemu
