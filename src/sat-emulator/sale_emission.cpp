/*
 * Turns the application's sale data into an authorised CF-e. issue parses and checks the document,
 * copies each line while summing its amounts in integer cents, checks totals and payments, and
 * writes the CF-e under a new access key. emitSale first checks the activation code and size, then
 * wraps issue's result in the reply format. Only on success does it advance the state's nCFe and
 * replace the last sale. Because issue only reads the state, any refusal leaves it untouched and
 * the next call gets the same number.
 */
#include "sale_emission.h"

#include "access_key.h"
#include "cfe_parts.h"
#include "core/fiscal/base64.h"
#include "document_checks.h"
#include "emulator_reply.h"
#include "qr_signature.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <variant>

namespace kavrin::satemu {

namespace {

// Only layouts 0.07 and 0.08 are accepted; the version given is echoed as both versaoDadosEnt and
// versao.
bool isSupportedLayout(std::string_view version) {
    return version == "0.07" || version == "0.08";
}

// The layout's limits: at most 500 lines and 10 payments; quantities of 11 digits and 4 decimals,
// unit prices of 11 digits and 3 decimals, amounts of 13 digits and 2 decimals. Within them no sum
// of a CF-e can overflow.
constexpr int maximumLines = 500;
constexpr int maximumPayments = 10;
// The largest amount of 13 integer digits and 2 decimals, in cents.
constexpr std::int64_t maximumCents = 999'999'999'999'999;

// The usual content refusal, with the uncatalogued rejection alert.
Refusal rejection(std::string message) {
    return Refusal{codes::saleInvalidContent, codes::rejection, std::move(message)};
}

// An amount of 13 digits and 2 decimals, in cents.
std::optional<std::int64_t> readAmount(std::string_view text) {
    return readFixed(text, 13, 2);
}

// Quantity (in 1/10000) times unit price (in 1/1000), in cents: by indRegra "A" rounded as ABNT NBR
// 5891 does (half to even: 0.3500 × 89.90 = 31.465 gives 31.46, 31.475 gives 31.48), by "T"
// truncated; nothing when the product passes the largest amount of the layout.
std::optional<std::int64_t> lineProductCents(std::int64_t quantity, std::int64_t unitPrice,
                                             bool truncate) {
    // The product is in 1/10^7; a cent is 10^5 of those. The quantity is split so that no step
    // overflows: quantity = high * 10^5 + low.
    const std::int64_t high = quantity / 100000;
    const std::int64_t low = quantity % 100000;
    // high times unitPrice is already in cents, so this refuses a product whose whole part alone
    // passes maximumCents before that multiplication can overflow.
    if (unitPrice != 0 && high > maximumCents / unitPrice) {
        return std::nullopt;
    }
    // low is below 10^5 and an 11.3 unit price below 10^14, so this product stays under 10^19,
    // inside uint64.
    const auto lowProduct = static_cast<std::uint64_t>(low) * static_cast<std::uint64_t>(unitPrice);
    std::int64_t cents = high * unitPrice + static_cast<std::int64_t>(lowProduct / 100000);
    const std::uint64_t rest = lowProduct % 100000;
    // For 0.3500 × 89.90: quantity 3500 and price 89900 give lowProduct 314650000, so 3146 cents
    // with rest 50000; 3146 is even and stays, giving 31.46.
    if (!truncate && (rest > 50000 || (rest == 50000 && cents % 2 != 0))) {
        ++cents;
    }
    // The low part and the rounding can still carry the sum past the limit.
    if (cents > maximumCents) {
        return std::nullopt;
    }
    return cents;
}

// Running sums in cents for ICMSTot, vCFe and the change, checked against maximumCents only once
// all lines and payments are in.
struct Totals {
    std::int64_t products = 0;  // vProd
    std::int64_t discounts = 0; // vDesc
    std::int64_t others = 0;    // vOutro
    std::int64_t cfe = 0;       // vCFe
    std::int64_t paid = 0;      // sum of vMP
};

// Copies one det of the sale data into the CF-e, adding vProd and vItem; adds to the totals.
std::optional<Refusal> appendLine(pugi::xml_node infCFe, const pugi::xml_node& input, int number,
                                  Totals& totals) {
    const std::string item = std::to_string(number);
    const pugi::xml_node prod = input.child("prod");
    if (!prod) {
        return rejection("Rejeição: item " + item + " sem o grupo prod");
    }
    const auto quantity = readFixed(childText(prod, "qCom"), 11, 4);
    const auto unitPrice = readFixed(childText(prod, "vUnCom"), 11, 3);
    // A quantity of zero is refused; a unit price of zero is allowed.
    if (!quantity || *quantity <= 0 || !unitPrice) {
        return rejection("Rejeição: quantidade ou valor unitário inválido no item " + item);
    }
    const std::string discountText = childText(prod, "vDesc");
    const std::string otherText = childText(prod, "vOutro");
    // An absent or empty vDesc or vOutro counts as zero; a present one must be a valid amount.
    const auto discount =
        discountText.empty() ? std::optional<std::int64_t>(0) : readAmount(discountText);
    const auto other = otherText.empty() ? std::optional<std::int64_t>(0) : readAmount(otherText);
    if (!discount || !other) {
        return rejection("Rejeição: desconto ou acréscimo inválido no item " + item);
    }
    const std::string rule = childText(prod, "indRegra");
    if (rule != "A" && rule != "T") {
        return rejection("Rejeição: regra de cálculo (indRegra) inválida no item " + item);
    }
    const auto lineProducts = lineProductCents(*quantity, *unitPrice, rule == "T");
    // vOutro is added before the discount comes off, so product plus vOutro must also fit in an
    // amount.
    if (!lineProducts || *lineProducts + *other > maximumCents) {
        return rejection("Rejeição: valor do item " + item + " excede o limite do leiaute");
    }
    // For example, product 3146, discount 200 and vOutro 50 give vItem 2996; a discount larger
    // than product plus vOutro is refused.
    const std::int64_t lineItem = *lineProducts - *discount + *other;
    if (lineItem < 0) {
        return rejection("Rejeição: desconto maior que o valor do item " + item);
    }
    // The totals grow only once every check on the line has passed.
    totals.products += *lineProducts;
    totals.discounts += *discount;
    totals.others += *other;
    totals.cfe += lineItem;

    pugi::xml_node det = infCFe.append_child("det");
    det.append_attribute("nItem").set_value(number);
    pugi::xml_node outProd = det.append_child("prod");
    // The input's prod children are copied in their order, with vProd inserted right after vUnCom;
    // vItem closes the group.
    for (const pugi::xml_node& child : prod.children()) {
        outProd.append_copy(child);
        if (std::string_view(child.name()) == "vUnCom") {
            appendText(outProd, "vProd", centsText(*lineProducts));
        }
    }
    appendText(outProd, "vItem", centsText(lineItem));
    // The imposto group is copied whole; a line without one gets none.
    if (const pugi::xml_node tax = input.child("imposto")) {
        det.append_copy(tax);
    }
    return std::nullopt;
}

// What emitSale needs once issue succeeds: the number to commit, the CF-e text, the key, the QR
// signature and the sale to remember.
struct Issued {
    int cfeNumber = 0;
    std::string cfe;
    std::string accessKey;
    std::string qrSignature;
    LastSale sale;
};

// Checks the document and writes the authorised CF-e; the state is only read.
std::variant<Refusal, Issued> issue(const EmulatorSettings& settings, const EmulatorState& state,
                                    const DeviceCall& call, std::string_view text) {
    pugi::xml_document input;
    if (auto refusal = parseDocument(input, text, codes::saleInvalidContent)) {
        return *refusal;
    }
    const pugi::xml_node inf = input.child("CFe").child("infCFe");
    // The root must be CFe with an infCFe child; anything else is refused before any other check.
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
    // emit is read only for its CNPJ; the CF-e's emitter group is written from the settings.
    if (childText(emit, "CNPJ") != settings.emitterCnpj) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: CNPJ do emitente diferente do contribuinte do SAT"};
    }
    const std::string cashRegister = childText(ide, "numeroCaixa");
    if (!isDigits(cashRegister, 3, 3)) {
        return rejection("Rejeição: numeroCaixa deve ter 3 dígitos");
    }
    const pugi::xml_node dest = inf.child("dest");
    const std::string buyerCnpj = childText(dest, "CNPJ");
    const std::string buyerCpf = childText(dest, "CPF");
    // An absent buyer document is allowed; a present one must have exactly 14 digits for a CNPJ or
    // 11 for a CPF.
    if ((!buyerCnpj.empty() && !isDigits(buyerCnpj, 14, 14)) ||
        (!buyerCpf.empty() && !isDigits(buyerCpf, 11, 11))) {
        return rejection("Rejeição: CNPJ ou CPF do destinatário inválido");
    }
    const auto lines = inf.children("det");
    const auto payments = inf.child("pgto").children("MP");
    // The counts are checked before any line is read. They bound the totals: 500 lines or 10
    // payments of at most maximumCents each stay far below the int64 limit.
    if (std::distance(lines.begin(), lines.end()) > maximumLines ||
        std::distance(payments.begin(), payments.end()) > maximumPayments) {
        return rejection("Rejeição: mais de " + std::to_string(maximumLines) + " itens ou de " +
                         std::to_string(maximumPayments) + " meios de pagamento");
    }

    // The number is only computed here; the state advances in emitSale.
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
    // These ide fields are cut from the access key, so they always agree with the Id.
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
    // The assinaturaQRCODE element is reserved empty to keep its place among the ide fields; its
    // text is set at the end, once vCFe is known.
    pugi::xml_node qrNode = appendText(outIde, "assinaturaQRCODE", "");
    appendText(outIde, "numeroCaixa", cashRegister);

    appendEmitter(outInf, settings, true);

    LastSale sale;
    pugi::xml_node outDest = outInf.append_child("dest");
    // CNPJ is tried before CPF, and the first non-empty one is the buyer. xNome is copied only
    // alongside it, so a name without a document leaves dest empty.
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
    for (const pugi::xml_node& det : lines) {
        // Lines are numbered from 1 in input order; the first bad line refuses the whole sale.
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
    // The subtotal discount comes off the sum of vItem and may not exceed it: a vItem sum of 2996
    // with a vDescSubtot of 10.00 leaves a vCFe of 19.96.
    std::int64_t subtotalDiscount = 0;
    if (!subtotalDiscountText.empty()) {
        const auto value = readAmount(subtotalDiscountText);
        if (!value || *value > totals.cfe) {
            return Refusal{codes::saleInvalidContent, codes::rejection,
                           "Rejeição: desconto sobre o subtotal inválido (vDescSubtot)"};
        }
        subtotalDiscount = *value;
        totals.cfe -= subtotalDiscount;
    }

    pugi::xml_node total = outInf.append_child("total");
    pugi::xml_node icms = total.append_child("ICMSTot");
    // The ICMS, PIS and COFINS totals are written as zero; only vProd, vDesc and vOutro carry
    // sums.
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
    // vCFeLei12741 is copied as given, or as 0.00 when absent.
    appendText(total, "vCFeLei12741", lawTaxes.empty() ? "0.00" : lawTaxes);

    pugi::xml_node outPayments = outInf.append_child("pgto");
    int paymentCount = 0;
    for (const pugi::xml_node& mp : payments) {
        const std::string method = childText(mp, "cMP");
        const auto amount = readAmount(childText(mp, "vMP"));
        // cMP must be two digits and vMP a valid amount; the message numbers payments from 1.
        if (!isDigits(method, 2, 2) || !amount) {
            return rejection("Rejeição: meio de pagamento inválido (cMP/vMP) no pagamento " +
                             std::to_string(paymentCount + 1));
        }
        ++paymentCount;
        totals.paid += *amount;
        pugi::xml_node outMp = outPayments.append_child("MP");
        appendText(outMp, "cMP", method);
        appendText(outMp, "vMP", centsText(*amount));
    }
    if (paymentCount == 0) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: CF-e sem meio de pagamento (MP)"};
    }
    // The line and payment counts keep every sum within int64 until this check.
    if (totals.products > maximumCents || totals.discounts > maximumCents ||
        totals.others > maximumCents || totals.cfe > maximumCents || totals.paid > maximumCents) {
        return rejection("Rejeição: valor total do CF-e excede o limite do leiaute");
    }
    // Overpaying is allowed and gives change: a vCFe of 19.96 paid with 20.00 gives a vTroco of
    // 0.04.
    if (totals.paid < totals.cfe) {
        return Refusal{codes::saleInvalidContent, codes::rejection,
                       "Rejeição: total dos pagamentos menor que o valor do CF-e"};
    }
    appendText(outPayments, "vTroco", centsText(totals.paid - totals.cfe));

    Issued issued;
    issued.accessKey = accessKey;
    // The signature covers the key, the issue time, vCFe and the buyer's document (empty without a
    // buyer); the same text goes into the CF-e and the reply.
    issued.qrSignature = qrCodeSignature(accessKey + "|" + call.now.timeStamp() + "|" +
                                         centsText(totals.cfe) + "|" + sale.buyerDocument);
    qrNode.append_child(pugi::node_pcdata).set_value(issued.qrSignature.c_str());
    // The text is taken only after the signature is in place.
    issued.cfe = documentText(cfe);
    sale.accessKey = accessKey;
    sale.issuedAt = call.now.epochSeconds;
    sale.total = centsText(totals.cfe);
    issued.sale = sale;
    issued.cfeNumber = cfeNumber;
    return issued;
}

} // namespace

std::string emitSale(const EmulatorSettings& settings, EmulatorState& state, const DeviceCall& call,
                     std::string_view document) {
    // The activation code is checked before the size, and the size before any parsing.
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
    auto reply = successReply({std::to_string(call.sessionNumber), codes::saleIssued,
                               codes::noAlert, "Emitido com sucesso + conteúdo notas.", "", "",
                               pdv::core::base64Encode(issued.cfe), call.now.timeStamp(),
                               "CFe" + issued.accessKey, issued.sale.total,
                               issued.sale.buyerDocument, issued.qrSignature});
    // A field holding "|" or a NUL turns into an unknown-error refusal, and the state stays as it
    // was.
    if (!reply) {
        return refusalReply(call.sessionNumber, codes::saleUnknownError, codes::noAlert,
                            "Erro desconhecido: campo da resposta com \"|\"");
    }
    // Only now does the state advance: the nCFe is taken, and the new sale replaces any earlier
    // one, cancelled or not.
    state.lastCfeNumber = issued.cfeNumber;
    state.lastSale = issued.sale;
    return *reply;
}

} // namespace kavrin::satemu
