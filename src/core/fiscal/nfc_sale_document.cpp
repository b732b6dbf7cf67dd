/*
 * Builds the CF-e sale XML from a Sale: ide and emit come from the shared document values, then
 * the consumer, one det per product line and per combo component, the total group and the payment
 * methods. Both product lines and combo components are mapped into LineValues, so detElement
 * writes them in one way. saleXml assembles the node tree in the order listed above and then hands
 * it to XmlParserService::hashToXmlString.
 */
#include "core/fiscal/consumer.h"
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/general_discount.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/xml_parser_service.h"
#include "core/models/sale.h"
#include "core/text/number_text.h"

namespace pdv::core {

using fiscal::integerText;
using fiscal::parentElement;
using fiscal::textElement;

namespace {

// The values of one CF-e line, from a product line or a combo component.
struct LineValues {
    // Every optional field, when absent, gives its element no text.
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> ncm;
    std::optional<std::string> cfop;
    // unit, quantity, price and discount are always present in the line.
    std::string unit;
    double quantity = 0;
    double price = 0;
    double discount = 0;
    std::optional<std::string> origin;
    std::optional<std::string> csosn;
    std::optional<std::string> pis;
    std::optional<std::string> cofins;
};

// Writes one det with nItem as its attribute. Quantity has 4 decimals, and price and discount have
// 2. indRegra, vOutro and vItem12741 are fixed. The taxes always go under ICMSSN102, PISNT and
// COFINSNT, and each line supplies only their codes.
Json detElement(int number, const LineValues& line) {
    Json prod = fiscal::nodeList(
        textElement("cProd", line.code), textElement("xProd", line.name),
        textElement("NCM", line.ncm), textElement("CFOP", line.cfop),
        textElement("uCom", line.unit), textElement("qCom", fixedText(line.quantity, 4)),
        textElement("vUnCom", fixedText(line.price, 2)), textElement("indRegra", "A"),
        textElement("vDesc", fixedText(line.discount, 2)), textElement("vOutro", "0.00"));
    Json icms = parentElement(
        "ICMS", parentElement("ICMSSN102", fiscal::nodeList(textElement("Orig", line.origin),
                                                            textElement("CSOSN", line.csosn))));
    Json imposto = fiscal::nodeList(
        textElement("vItem12741", "0.00"), std::move(icms),
        parentElement("PIS", parentElement("PISNT", textElement("CST", line.pis))),
        parentElement("COFINS", parentElement("COFINSNT", textElement("CST", line.cofins))));
    return parentElement("det", Json{{"nItem", number}},
                         fiscal::nodeList(parentElement("prod", std::move(prod)),
                                          parentElement("imposto", std::move(imposto))));
}

LineValues productLine(const SaleItem& item) {
    // A product holds its origin as an integer and its CSOSN as text, while a component holds them
    // the other way round, so integerText converts whichever one is numeric. The braces fill
    // LineValues by position, so their order must match the order of the fields.
    return LineValues{integerText(item.itemId),   item.itemName, item.ncmId, item.cfop,
                      item.measurementId,         item.qty,      item.price, item.discount,
                      integerText(item.originId), item.csosnId,  item.pisId, item.cofinsId};
}

LineValues componentLine(const ItensCombo& component) {
    return LineValues{integerText(component.itemId),
                      component.itemName,
                      component.ncmId,
                      component.cfopId,
                      component.measurementId,
                      component.qty,
                      component.price,
                      component.discount,
                      component.originId,
                      integerText(component.csosnId),
                      component.pisCstId,
                      component.cofinsCstId};
}

} // namespace

Json NfcService::items(const Sale& sale) {
    Json lines = Json::array();
    // One counter runs across both loops, so nItem numbers every det without gaps. For example, in
    // a sale [Combo with 2 components, Product, Service] the product is item 1, the components are
    // items 2 and 3, and the service gets no det.
    int number = 0;
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Product") {
            lines.push_back(detElement(++number, productLine(item)));
        }
    }
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Combo") {
            for (const ItensCombo& component : item.items) {
                lines.push_back(detElement(++number, componentLine(component)));
            }
        }
    }
    return lines;
}

Json NfcService::payments(const std::vector<SalePayment>& payments) {
    Json methods = Json::array();
    for (const SalePayment& payment : payments) {
        std::optional<std::string> code = payment.sefazID;
        // A code of one character gets a leading zero, so "4" becomes "04". Longer codes pass
        // unchanged, and an absent code gives an empty cMP.
        if (code && fiscal::characterCount(*code) < 2) {
            code = "0" + *code;
        }
        methods.push_back(parentElement(
            "MP", fiscal::nodeList(textElement("cMP", code),
                                   textElement("vMP", fixedText(payment.amount, 2)))));
    }
    // An empty payment list gives an empty array, which is written as a bare pgto element.
    return parentElement("pgto", std::move(methods));
}

std::string NfcService::saleXml(const Sale& sale, const Company& company,
                                const SatEnvironment& environment) {
    Json infCFe =
        fiscal::nodeList(parentElement("ide", fiscal::softwareHouseIde(company, environment)),
                         parentElement("emit", Json::array({
                                                   fiscal::emitterCnpj(company, environment),
                                                   fiscal::emitterIe(company, environment),
                                                   textElement("cRegTribISSQN", "1"),
                                                   textElement("indRatISSQN", "N"),
                                               })),
                         fiscal::consumerElement(sale.customerFederalTaxId, sale.customerName));
    // The det elements must follow ide, emit and dest, and they must come before total and pgto.
    for (Json& line : items(sale)) {
        infCFe.push_back(std::move(line));
    }
    // The general discount's share on these lines goes in DescAcrEntr, before vCFeLei12741, as
    // the SAT layout orders the total group.
    Json total = Json::array();
    // With no general discount, or no CF-e lines, the share is 0 and the total group holds only
    // vCFeLei12741.
    if (const double share = cfeGeneralDiscountShare(sale); share > 0) {
        total.push_back(
            parentElement("DescAcrEntr", textElement("vDescSubtot", fixedText(share, 2))));
    }
    total.push_back(textElement("vCFeLei12741", "0.00"));
    infCFe.push_back(parentElement("total", std::move(total)));
    infCFe.push_back(payments(sale.salePayments));
    const Json root =
        parentElement("CFe", parentElement("infCFe", fiscal::saleDataVersion(), std::move(infCFe)));
    return XmlParserService::hashToXmlString(root);
}

} // namespace pdv::core
