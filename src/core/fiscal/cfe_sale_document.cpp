/*
 * Builds the CF-e sale document sent to the SAT device. saleXml assembles infCFe in the order ide,
 * emit, dest, one det per line from items, total, then pgto from payments, and serializes it with
 * XmlDocumentWriter. Each product line or combo component is first flattened into LineValues, then
 * detElement turns it into a det node. That node has fixed tax groups: ICMSSN102, PISNT and
 * COFINSNT. Only items typed "Product" or "Combo" become lines.
 */
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/consumer.h"
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/general_discount.h"
#include "core/fiscal/xml_document_writer.h"
#include "core/models/sale.h"
#include "core/sale/sale_line_values.h"
#include "core/text/number_text.h"

namespace pdv::core {

using fiscal::integerText;
using fiscal::parentElement;
using fiscal::textElement;

namespace {

// The values of one CF-e line, from a product line or a combo component.
struct LineValues {
    // Optional text fields left absent become empty elements in the det node.
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> ncm;
    std::optional<std::string> cfop;
    std::string unit;
    std::int64_t quantity = 0; // thousandths
    // Unit price in cents.
    Cents price = 0;
    // The line's discount in cents, written as vDesc.
    Cents discount = 0;
    std::optional<std::string> origin;
    std::optional<std::string> csosn;
    std::optional<std::string> pis;
    std::optional<std::string> cofins;
};

// The child order inside prod and imposto is fixed; indRegra is always "A", and vOutro and
// vItem12741 are always "0.00".
Json detElement(int number, const LineValues& line) {
    Json prod = fiscal::nodeList(
        textElement("cProd", line.code), textElement("xProd", line.name),
        textElement("NCM", line.ncm), textElement("CFOP", line.cfop),
        textElement("uCom", line.unit), textElement("qCom", quantityDocumentText(line.quantity)),
        textElement("vUnCom", centsText(line.price)), textElement("indRegra", "A"),
        textElement("vDesc", centsText(line.discount)), textElement("vOutro", "0.00"));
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

// The ids become integer text; quantity goes to thousandths and money to cents, so a quantity of
// 1.5 becomes 1500.
LineValues productLine(const SaleItem& item) {
    return LineValues{integerText(item.itemId),
                      item.itemName,
                      item.ncmId,
                      item.cfop,
                      item.measurementId,
                      thousandthsOf(item.qty),
                      centsOf(item.price),
                      centsOf(item.discount),
                      integerText(item.originId),
                      item.csosnId,
                      item.pisId,
                      item.cofinsId};
}

// A combo component's line carries its share of the combo (comboComponentLines): its quantity ×
// price − discount is that share, so the device adds the components up to the combo's value.
LineValues componentLine(const ComboComponent& component, const ComponentLine& share) {
    // Quantity, price and discount come from the component's share, not from its own record.
    return LineValues{integerText(component.itemId),
                      component.itemName,
                      component.ncmId,
                      component.cfopId,
                      component.measurementId,
                      share.quantityThousandths,
                      share.unitPrice,
                      share.discount,
                      component.originId,
                      integerText(component.csosnId),
                      component.pisCstId,
                      component.cofinsCstId};
}

} // namespace

// Products are numbered before any combo: a sale of [Combo with 2 components, Product] numbers the
// product 1 and the components 2 and 3.
Json CfeDocumentWriter::items(const Sale& sale) {
    Json lines = Json::array();
    int number = 0;
    for (const SaleItem& item : sale.saleItems) {
        // Any other item type is not written to the CF-e.
        if (item.itemType == "Product") {
            lines.push_back(detElement(++number, productLine(item)));
        }
    }
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Combo") {
            const std::vector<ComponentLine> shares = comboComponentLines(item);
            // shares is indexed by component position, so comboComponentLines must give one share
            // per component, in the same order.
            for (std::size_t i = 0; i < item.items.size(); ++i) {
                lines.push_back(detElement(++number, componentLine(item.items[i], shares[i])));
            }
        }
    }
    return lines;
}

// A sefazID shorter than 2 characters is padded once with a leading zero: "4" becomes "04". An
// absent code stays absent.
Json CfeDocumentWriter::payments(const std::vector<SalePayment>& payments) {
    Json methods = Json::array();
    for (const SalePayment& payment : payments) {
        std::optional<std::string> code = payment.sefazID;
        if (code && fiscal::characterCount(*code) < 2) {
            code = "0" + *code;
        }
        methods.push_back(parentElement(
            "MP", fiscal::nodeList(textElement("cMP", code),
                                   textElement("vMP", centsText(centsOf(payment.amount))))));
    }
    return parentElement("pgto", std::move(methods));
}

std::string CfeDocumentWriter::saleXml(const Sale& sale, const Company& company,
                                       const SatEnvironment& environment) {
    // The emitter block holds the CNPJ, the IE and the fixed ISSQN values "1" and "N"; dest comes
    // from the customer's document and name.
    Json infCFe =
        fiscal::nodeList(parentElement("ide", fiscal::softwareHouseIde(company, environment)),
                         parentElement("emit", Json::array({
                                                   fiscal::emitterCnpj(company, environment),
                                                   fiscal::emitterIe(company, environment),
                                                   textElement("cRegTribISSQN", "1"),
                                                   textElement("indRatISSQN", "N"),
                                               })),
                         fiscal::consumerElement(sale.customerFederalTaxId, sale.customerName));
    // The det lines go after dest and before total.
    for (Json& line : items(sale)) {
        infCFe.push_back(std::move(line));
    }
    // The general discount's share on these lines goes in DescAcrEntr, before vCFeLei12741, as
    // the SAT layout orders the total group.
    Json total = Json::array();
    // DescAcrEntr is written only when the general discount's share is above zero.
    if (const Cents share = cfeGeneralDiscountCents(sale); share > 0) {
        total.push_back(parentElement("DescAcrEntr", textElement("vDescSubtot", centsText(share))));
    }
    total.push_back(textElement("vCFeLei12741", "0.00"));
    infCFe.push_back(parentElement("total", std::move(total)));
    // The payments as they cover this CF-e, services left out: they add up to its total plus the
    // change the customer got, which the device writes as vTroco.
    infCFe.push_back(payments(documentPayments(sale, cfeTotal(sale))));
    const Json root =
        parentElement("CFe", parentElement("infCFe", fiscal::saleDataVersion(), std::move(infCFe)));
    return XmlDocumentWriter::hashToXmlString(root);
}

} // namespace pdv::core
