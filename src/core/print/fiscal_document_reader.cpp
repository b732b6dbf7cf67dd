/*
 * Reads authorised CF-e, NF-e and CF-e cancellation XML into the plain structures the receipt
 * layouts print. readFiscalDocument picks a reader by the root element, and readFiscalCancellation
 * accepts only a CFeCanc root; each returns nullopt when the XML does not load or has the wrong
 * shape. Fields are taken as trimmed text, and optional fields separate an absent element from a
 * blank one. Amounts stay as the document's text, except the CF-e combined discount and NF-e line
 * totals, which are parsed with readHundredths and written back with hundredthsText. The CF-e QR
 * content is assembled from its fields, while the NF-e content is copied as written.
 */
#include "core/print/fiscal_document_reader.h"

#include "core/fiscal/xml_reading.h"
#include "core/print/receipt_forms.h"

#include <cstdio>
#include <pugixml.hpp>

namespace pdv::core::print {
namespace {

// The element's text, references decoded, trimmed. A character such as NUL stays inside the text
// (the receipt's printer text drops control characters); it never cuts the text short.
std::string valueOf(const pugi::xml_node& node) {
    const std::string decoded = xmlText(node);
    const std::string_view text = decoded;
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of only spaces, tabs, CR or LF becomes empty.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// An absent element gives nullopt, while one that is present but blank gives "", so the layout can
// fail on a missing amount.
std::optional<std::string> optionalValue(const pugi::xml_node& node) {
    if (!node) {
        return std::nullopt;
    }
    return valueOf(node);
}

std::string withoutPrefix(std::string_view id, std::string_view prefix) {
    // The prefix is removed only when present; any other id is returned unchanged.
    if (id.starts_with(prefix)) {
        id.remove_prefix(prefix.size());
    }
    return std::string(id);
}

void readEmitterAndConsumer(const pugi::xml_node& inf, FiscalDocument& doc) {
    const pugi::xml_node emit = inf.child("emit");
    doc.emitterName = valueOf(emit.child("xFant"));
    // The trade name xFant is preferred, and the legal name xNome is used when it is empty.
    if (doc.emitterName.empty()) {
        doc.emitterName = valueOf(emit.child("xNome"));
    }
    doc.emitterCnpj = valueOf(emit.child("CNPJ"));
    const pugi::xml_node address = emit.child("enderEmit");
    doc.street = valueOf(address.child("xLgr"));
    doc.number = valueOf(address.child("nro"));
    const pugi::xml_node dest = inf.child("dest");
    doc.consumerCpf = valueOf(dest.child("CPF"));
    // Both buyer ids are kept; the QR content later uses the CPF when it is non-empty, otherwise
    // the CNPJ.
    doc.consumerCnpj = valueOf(dest.child("CNPJ"));
}

FiscalLine readLine(const pugi::xml_node& prod) {
    // total is left to the caller because CF-e and NF-e give it differently; discount is a plain
    // string, empty when absent.
    return {.description = valueOf(prod.child("xProd")),
            .quantity = optionalValue(prod.child("qCom")),
            .unitPrice = optionalValue(prod.child("vUnCom")),
            .discount = valueOf(prod.child("vDesc"))};
}

// Hundredths as the documents write amounts: "12.30", "-0.05".
std::string hundredthsText(std::int64_t amount) {
    // Negating in unsigned arithmetic keeps the most negative value from overflowing. For example,
    // 1230 gives "12.30", -5 gives "-0.05" and 0 gives "0.00".
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    // 40 characters hold a sign, up to 20 digits, the point and two decimals.
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", amount < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return std::string(text);
}

FiscalDocument readCfe(const pugi::xml_node& inf) {
    FiscalDocument doc;
    doc.kind = "CFe";
    readEmitterAndConsumer(inf, doc);
    const pugi::xml_node ide = inf.child("ide");
    doc.documentNumber = valueOf(ide.child("nCFe"));
    for (const pugi::xml_node det : inf.children("det")) {
        const pugi::xml_node prod = det.child("prod");
        FiscalLine line = readLine(prod);
        line.total = optionalValue(prod.child("vItem"));
        doc.lines.push_back(std::move(line));
    }
    const pugi::xml_node total = inf.child("total");
    const pugi::xml_node icms = total.child("ICMSTot");
    doc.subtotal = optionalValue(icms.child("vProd"));
    // A subtotal discount takes priority; otherwise the item discount total ICMSTot/vDesc is used,
    // and "0.00" when neither exists.
    if (const pugi::xml_node subtotalDiscount = total.child("DescAcrEntr").child("vDescSubtot")) {
        doc.discount = valueOf(subtotalDiscount);
        // With item discounts as well, DESCONTO is both, so SUBTOTAL - DESCONTO is the total.
        const auto items = readHundredths(valueOf(icms.child("vDesc")));
        const auto general = readHundredths(doc.discount.value_or(""));
        // The two are summed only when both parse and the item discounts are non-zero: items
        // "1.50" plus subtotal "2.00" gives 150 + 200 = "3.50". Otherwise vDescSubtot stays as
        // written.
        if (items && general && *items != 0)
            doc.discount = hundredthsText(*items + *general);
    } else if (const pugi::xml_node discount = icms.child("vDesc")) {
        doc.discount = valueOf(discount);
    } else {
        doc.discount = "0.00";
    }
    doc.surcharge = optionalValue(icms.child("vOutro"));
    const pugi::xml_node vCfe = total.child("vCFe");
    doc.total = optionalValue(vCfe);
    if (const pugi::xml_node pgto = inf.child("pgto")) {
        // The group counts as present even when it has no MP entries.
        doc.hasPaymentGroup = true;
        for (const pugi::xml_node mp : pgto.children("MP")) {
            doc.payments.push_back(
                {.code = valueOf(mp.child("cMP")), .value = optionalValue(mp.child("vMP"))});
        }
        doc.change = optionalValue(pgto.child("vTroco"));
    }
    doc.accessKey = withoutPrefix(xmlAttribute(inf, "Id"), "CFe");

    const std::string buyer = doc.consumerCpf.empty() ? doc.consumerCnpj : doc.consumerCpf;
    // The fields are the key, then date and time joined, then vCFe, then the buyer id, then the
    // signature, separated by '|'. A missing element contributes whatever valueOf gives for it.
    doc.qrContent = doc.accessKey + "|" + valueOf(ide.child("dEmi")) + valueOf(ide.child("hEmi")) +
                    "|" + valueOf(vCfe) + "|" + buyer + "|" +
                    valueOf(ide.child("assinaturaQRCODE"));
    return doc;
}

// An NF-e line has no vItem: its total is vProd (quantity times unit price) less its discount.
std::optional<std::string> nfeLineTotal(const pugi::xml_node& prod) {
    // A missing or blank vDesc counts as zero. If vProd or a present vDesc does not parse, the
    // total stays absent.
    const auto gross = readHundredths(valueOf(prod.child("vProd")));
    const std::string discountText = valueOf(prod.child("vDesc"));
    const auto discount =
        discountText.empty() ? std::optional<std::int64_t>(0) : readHundredths(discountText);
    if (!gross || !discount) {
        return std::nullopt;
    }
    // For example, vProd "10.00" less vDesc "1.25" is 1000 − 125 = 875, which gives "8.75".
    return hundredthsText(*gross - *discount);
}

FiscalDocument readNfe(const pugi::xml_node& nfe) {
    // The NFe element is taken rather than infNFe because the QR content lives in its sibling,
    // infNFeSupl.
    const pugi::xml_node inf = nfe.child("infNFe");
    FiscalDocument doc;
    doc.kind = "NFe";
    readEmitterAndConsumer(inf, doc);
    doc.documentNumber = valueOf(inf.child("ide").child("nNF"));
    for (const pugi::xml_node det : inf.children("det")) {
        const pugi::xml_node prod = det.child("prod");
        FiscalLine line = readLine(prod);
        line.total = nfeLineTotal(prod);
        doc.lines.push_back(std::move(line));
    }
    const pugi::xml_node icms = inf.child("total").child("ICMSTot");
    doc.subtotal = optionalValue(icms.child("vProd"));
    const pugi::xml_node discount = icms.child("vDesc");
    // A blank vDesc stays ""; only an absent one becomes "0.00".
    doc.discount = discount ? valueOf(discount) : std::string("0.00");
    doc.surcharge = optionalValue(icms.child("vOutro"));
    doc.total = optionalValue(icms.child("vNF"));
    if (const pugi::xml_node pag = inf.child("pag")) {
        doc.hasPaymentGroup = true;
        for (const pugi::xml_node detPag : pag.children("detPag")) {
            doc.payments.push_back({.code = valueOf(detPag.child("tPag")),
                                    .value = optionalValue(detPag.child("vPag"))});
        }
        doc.change = optionalValue(pag.child("vTroco"));
    }
    doc.accessKey = withoutPrefix(xmlAttribute(inf, "Id"), "NFe");
    doc.qrContent = valueOf(nfe.child("infNFeSupl").child("qrCode"));
    return doc;
}

} // namespace

std::optional<FiscalCancellation> readFiscalCancellation(std::string_view xml) {
    pugi::xml_document tree;
    if (!loadXmlForReading(tree, xml, pugi::encoding_auto)) {
        return std::nullopt;
    }
    const pugi::xml_node root = tree.document_element();
    const pugi::xml_node inf = root.child("infCFe");
    // The root must be CFeCanc and must hold infCFe; anything else gives nullopt.
    if (std::string_view(root.name()) != "CFeCanc" || !inf) {
        return std::nullopt;
    }
    // A scratch FiscalDocument lets readEmitterAndConsumer fill the same parties fields for the
    // cancellation.
    FiscalDocument parties;
    readEmitterAndConsumer(inf, parties);
    const pugi::xml_node ide = inf.child("ide");
    FiscalCancellation doc{.emitterName = parties.emitterName,
                           .emitterCnpj = parties.emitterCnpj,
                           .street = parties.street,
                           .number = parties.number,
                           .consumerCpf = parties.consumerCpf,
                           .consumerCnpj = parties.consumerCnpj,
                           .documentNumber = valueOf(ide.child("nCFe")),
                           .satSerial = valueOf(ide.child("nserieSAT")),
                           .issuedDate = valueOf(ide.child("dEmi")),
                           .issuedTime = valueOf(ide.child("hEmi")),
                           .total = optionalValue(inf.child("total").child("vCFe")),
                           .cancelledKey = withoutPrefix(xmlAttribute(inf, "chCanc"), "CFe"),
                           .accessKey = withoutPrefix(xmlAttribute(inf, "Id"), "CFe")};
    const std::string buyer = doc.consumerCpf.empty() ? doc.consumerCnpj : doc.consumerCpf;
    // The QR content has the same shape as a CF-e's, and a missing total leaves an empty field
    // between two bars.
    doc.qrContent = doc.accessKey + "|" + doc.issuedDate + doc.issuedTime + "|" +
                    doc.total.value_or("") + "|" + buyer + "|" +
                    valueOf(ide.child("assinaturaQRCODE"));
    return doc;
}

std::optional<FiscalDocument> readFiscalDocument(std::string_view xml) {
    pugi::xml_document tree;
    // encoding_auto lets pugixml detect the encoding from the byte order mark or declaration.
    if (!loadXmlForReading(tree, xml, pugi::encoding_auto)) {
        return std::nullopt;
    }
    const pugi::xml_node root = tree.document_element();
    const std::string_view name = root.name();
    // Three shapes are read: a CF-e root, an NF-e wrapped in nfeProc, and a bare NF-e; each needs
    // its inf element.
    if (name == "CFe" && root.child("infCFe")) {
        return readCfe(root.child("infCFe"));
    }
    if (name == "nfeProc" && root.child("NFe").child("infNFe")) {
        return readNfe(root.child("NFe"));
    }
    if (name == "NFe" && root.child("infNFe")) {
        return readNfe(root);
    }
    return std::nullopt;
}

} // namespace pdv::core::print
