/*
 * Cancels the last issued sale. It checks the call and the cancel document in a fixed order,
 * builds an authorised CFeCanc that repeats the stored sale's total and buyer, and returns the
 * twelve-field reply. The state changes only at the end: the cancel CF-e takes the next nCFe, and
 * the stored sale is marked cancelled but kept, so a repeated request meets the already-cancelled
 * refusal. Any refusal leaves both unchanged.
 */
#include "sale_cancellation.h"

#include "access_key.h"
#include "cfe_parts.h"
#include "core/fiscal/base64.h"
#include "document_checks.h"
#include "emulator_reply.h"
#include "qr_signature.h"

#include <cstdio>

namespace kavrin::satemu {

namespace {

// Only cancelInvalidContent carries the rejection alert; every other code goes out with noAlert.
// Refusals from parseDocument and checkApplicationLink pass through here too, so their own alert
// is replaced by this choice.
std::string refuse(const DeviceCall& call, std::string_view code, std::string_view message) {
    return refusalReply(call.sessionNumber, code,
                        code == codes::cancelInvalidContent ? codes::rejection : codes::noAlert,
                        message);
}

} // namespace

std::string cancelLastSale(const EmulatorSettings& settings, EmulatorState& state,
                           const DeviceCall& call, std::string_view key,
                           std::string_view document) {
    if (call.activationCode != settings.activationCode) {
        return refuse(call, codes::cancelBadActivationCode, "Código de ativação inválido.");
    }
    pugi::xml_document input;
    if (auto refusal = parseDocument(input, document, codes::cancelInvalidContent)) {
        return refuse(call, refusal->code, refusal->message);
    }
    const pugi::xml_node inf = input.child("CFeCanc").child("infCFe");
    if (!inf) {
        return refuse(call, codes::cancelInvalidContent,
                      "Rejeição: o documento não é um CFeCanc com infCFe");
    }
    if (auto refusal =
            checkApplicationLink(settings, inf.child("ide"), codes::cancelInvalidContent)) {
        return refuse(call, refusal->code, refusal->message);
    }
    // The key argument and the document's chCanc must agree exactly before either is compared with
    // the stored sale.
    if (std::string_view(inf.attribute("chCanc").value()) != key) {
        return refuse(call, codes::cancelInvalidContent,
                      "Rejeição: chCanc do documento difere da chave informada");
    }
    // The state keeps the bare access key, so the key must be "CFe" plus it; with no sale yet
    // every key is refused as an invalid coupon.
    if (!state.lastSale || key != "CFe" + state.lastSale->accessKey) {
        return refuse(call, codes::cancelInvalidCoupon,
                      "Cupom inválido: a chave não é a do último CF-e emitido.");
    }
    LastSale& sale = *state.lastSale;
    if (sale.cancelled) {
        return refuse(call, codes::cancelInvalidCoupon, "Cupom inválido: o CF-e já foi cancelado.");
    }
    // Exactly 1800 seconds after issue is still accepted: for a sale issued at 1000, a call at
    // 2800 passes and one at 2801 is refused.
    if (call.now.epochSeconds - sale.issuedAt > cancellationWindowSeconds) {
        return refuse(call, codes::cancelInvalidContent,
                      "Rejeição: prazo de cancelamento de 30 minutos esgotado");
    }

    const int cfeNumber = state.followingCfeNumber();
    // Eight bytes hold the six digits of any nCFe from 1 to 999999 and the NUL.
    char numberText[8];
    std::snprintf(numberText, sizeof numberText, "%06d", cfeNumber);
    const std::string accessKey =
        buildAccessKey({settings.stateCode, call.now.yearMonth(), settings.emitterCnpj,
                        settings.serialNumber, cfeNumber, call.randomCode});
    const std::string signature = qrCodeSignature(accessKey + "|" + call.now.timeStamp() + "|" +
                                                  sale.total + "|" + sale.buyerDocument);

    pugi::xml_document cfe;
    pugi::xml_node outInf = cfe.append_child("CFeCanc").append_child("infCFe");
    outInf.append_attribute("Id").set_value(("CFe" + accessKey).c_str());
    outInf.append_attribute("chCanc").set_value(std::string(key).c_str());
    outInf.append_attribute("versao").set_value("0.07");
    pugi::xml_node ide = outInf.append_child("ide");
    // These ide fields are cut from the access key just built, so they always agree with the Id.
    appendText(ide, "cUF", accessKey.substr(0, 2));
    appendText(ide, "cNF", accessKey.substr(34, 6));
    appendText(ide, "mod", "59");
    appendText(ide, "nserieSAT", accessKey.substr(22, 9));
    appendText(ide, "nCFe", numberText);
    appendText(ide, "dEmi", call.now.date());
    appendText(ide, "hEmi", call.now.time());
    appendText(ide, "cDV", accessKey.substr(43, 1));
    appendText(ide, "tpAmb", "2");
    // The application's CNPJ, signAC and numeroCaixa are copied from the request's ide as given.
    appendText(ide, "CNPJ", childText(inf.child("ide"), "CNPJ"));
    appendText(ide, "signAC", childText(inf.child("ide"), "signAC"));
    appendText(ide, "assinaturaQRCODE", signature);
    appendText(ide, "numeroCaixa", childText(inf.child("ide"), "numeroCaixa"));
    appendEmitter(outInf, settings, false);
    // dest is written even when the sale had no buyer, and is then left empty.
    pugi::xml_node dest = outInf.append_child("dest");
    if (!sale.buyerElement.empty()) {
        appendText(dest, sale.buyerElement.c_str(), sale.buyerDocument);
    }
    appendText(outInf.append_child("total"), "vCFe", sale.total);

    auto reply =
        successReply({std::to_string(call.sessionNumber), codes::cancelDone, codes::noAlert,
                      "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.", "", "",
                      pdv::core::base64Encode(documentText(cfe)), call.now.timeStamp(),
                      "CFe" + accessKey, sale.total, sale.buyerDocument, signature});
    if (!reply) {
        return refuse(call, codes::cancelUnknownError,
                      "Erro desconhecido: campo da resposta com \"|\"");
    }
    // Committed only after the reply was built, so a refused reply consumes neither the number nor
    // the sale.
    state.lastCfeNumber = cfeNumber;
    sale.cancelled = true;
    return *reply;
}

} // namespace kavrin::satemu
