#include "core/fiscal/cupom_service.h"

#include "core/fiscal/consumer.h"
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/xml_parser_service.h"
#include "core/models/sale.h"
#include "core/text/number_text.h"

#include <optional>

namespace pdv::core {

using fiscal::integerText;
using fiscal::parentElement;
using fiscal::textElement;

namespace {

struct CupomLine {
    std::optional<std::string> code;
    std::optional<std::string> name;
    double quantity = 0;
    double price = 0;
    double discount = 0;
    std::optional<double> share; // a combo component's part of the combo's price
};

// vItem is the line's value net of its discount once: quantity × price − discount. (The posted
// line subtotal is already net, so subtracting the discount from it counted the discount twice.)
// A combo's component is sold at its share of the combo's price, not at its own list price: its
// vItem is that share (the subtotal the catalogue gives it) less its own discount, so the lines
// add up to the sale.
Json detElement(int number, const CupomLine& line) {
    Json prod = fiscal::nodeList(
        textElement("cProd", line.code), textElement("xProd", line.name),
        textElement("qCom", fixedText(line.quantity, 4)),
        textElement("vUnCom", fixedText(line.price, 2)), textElement("indRegra", "A"),
        textElement("vDesc", fixedText(line.discount, 2)), textElement("vOutro", "0.00"),
        textElement("vItem",
                    fixedText(line.share.value_or(line.quantity * line.price - line.discount), 2)));
    return parentElement("det", Json{{"nItem", number}}, parentElement("prod", std::move(prod)));
}

// "a,b,c,d,e": the address parts that the company has, joined by ","; an absent or empty part is
// left out with its comma (never printed as the text null).
std::string fullAddress(const Company& company) {
    std::string text;
    for (const auto* part : {&company.address, &company.neighborhood, &company.number,
                             &company.city, &company.state}) {
        if (!part->has_value() || (*part)->empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += **part;
    }
    return text;
}

} // namespace

Json cupomService::items(const Sale& sale) {
    Json lines = Json::array();
    int number = 0;
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType != "Combo") {
            lines.push_back(detElement(++number, {integerText(item.itemId), item.itemName, item.qty,
                                                  item.price, item.discount}));
        }
    }
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Combo" && !item.items.empty()) {
            ++number;
            for (const ItensCombo& component : item.items) {
                lines.push_back(
                    detElement(number, {integerText(component.itemId), component.itemName,
                                        component.qty, component.price, component.discount,
                                        component.subtotal - component.discount}));
            }
        }
    }
    return lines;
}

Json cupomService::payments(const std::vector<SalePayment>& payments) {
    Json methods = Json::array();
    for (const SalePayment& payment : payments) {
        const std::string name = payment.paymentMethodName.value_or("");
        methods.push_back(parentElement(
            "MP",
            fiscal::nodeList(textElement("cMP", fiscal::characterCount(name) < 2 ? "Outros" : name),
                             textElement("vMP", fixedText(payment.amount, 2)))));
    }
    return parentElement("pgto", std::move(methods));
}

std::string cupomService::saleXml(const Sale& sale, const Company& company,
                                  const SatEnvironment& environment) {
    Json infCFe = fiscal::nodeList(
        parentElement(
            "emit", Json::array({
                        fiscal::emitterCnpj(company, environment),
                        textElement("full_address", fullAddress(company)),
                        textElement("phone", company.phoneNumber),
                        fiscal::emitterIe(company, environment),
                        textElement("company", isProduction(company) ? company.name
                                                                     : std::optional<std::string>(
                                                                           "NOME DA SUA EMPRESA")),
                        textElement("cRegTribISSQN", "1"),
                        textElement("indRatISSQN", "N"),
                    })),
        fiscal::consumerElement(sale.customerFederalTaxId, sale.customerName));
    for (Json& line : items(sale)) {
        infCFe.push_back(std::move(line));
    }
    infCFe.push_back(
        parentElement("total", fiscal::nodeList(textElement("vProd", plainText(sale.subtotal)),
                                                textElement("vDesc", plainText(sale.discount)),
                                                textElement("vNF", plainText(sale.total)))));
    infCFe.push_back(payments(sale.salePayments));
    const Json root = parentElement(
        "Cupom", parentElement("infCFe", fiscal::saleDataVersion(), std::move(infCFe)));
    return XmlParserService::hashToXmlString(root);
}

} // namespace pdv::core
