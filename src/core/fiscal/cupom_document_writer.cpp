#include "core/fiscal/cupom_document_writer.h"

#include "core/fiscal/consumer.h"
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/xml_document_writer.h"
#include "core/models/sale.h"
#include "core/payment/card_payment_text.h"
#include "core/sale/sale_line_values.h"
#include "core/text/address_text.h"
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
    std::int64_t quantity = 0; // thousandths
    Cents price = 0;
    Cents discount = 0;
    Cents value = 0;
};

// vItem is the line's value (lineValue: quantity × price rounded half to even, less the
// discount), the same figure the cart, the posted sale and the details show. A combo's
// components carry their shares of the combo (comboComponentLines), so they add up to it.
Json detElement(int number, const CupomLine& line) {
    Json prod = fiscal::nodeList(
        textElement("cProd", line.code), textElement("xProd", line.name),
        textElement("qCom", quantityDocumentText(line.quantity)),
        textElement("vUnCom", centsText(line.price)), textElement("indRegra", "A"),
        textElement("vDesc", centsText(line.discount)), textElement("vOutro", "0.00"),
        textElement("vItem", centsText(line.value)));
    return parentElement("det", Json{{"nItem", number}}, parentElement("prod", std::move(prod)));
}

// The company's address as the receipt prints it ("Avenida Paulista, 1578 - Bela Vista, São Paulo
// - SP"); an absent or empty part is left out with its separator (never printed as the text null).
std::string fullAddress(const Company& company) {
    return addressText({.street = company.address.value_or(""),
                        .number = company.number.value_or(""),
                        .district = company.neighborhood.value_or(""),
                        .city = company.city.value_or(""),
                        .state = company.state.value_or("")});
}

} // namespace

Json CupomDocumentWriter::items(const Sale& sale) {
    Json lines = Json::array();
    int number = 0;
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType != "Combo") {
            const LineValue value = saleItemValue(item);
            lines.push_back(detElement(++number, {integerText(item.itemId), item.itemName,
                                                  thousandthsOf(item.qty), centsOf(item.price),
                                                  value.discount, value.value}));
        }
    }
    for (const SaleItem& item : sale.saleItems) {
        if (item.itemType == "Combo" && !item.items.empty()) {
            ++number;
            const std::vector<ComponentLine> shares = comboComponentLines(item);
            for (std::size_t i = 0; i < item.items.size(); ++i) {
                const ComboComponent& component = item.items[i];
                lines.push_back(
                    detElement(number, {integerText(component.itemId), component.itemName,
                                        shares[i].quantityThousandths, shares[i].unitPrice,
                                        shares[i].discount, shares[i].value}));
            }
        }
    }
    return lines;
}

Json CupomDocumentWriter::payments(const std::vector<SalePayment>& payments, Cents change) {
    Json methods = Json::array();
    for (const SalePayment& payment : payments) {
        const std::string name = payment.paymentMethodName.value_or("");
        Json parts =
            fiscal::nodeList(textElement("cMP", fiscal::characterCount(name) < 2 ? "Outros" : name),
                             textElement("vMP", centsText(centsOf(payment.amount))));
        // A card payment's instalments, brand and NSU, which the shop matches against its
        // acquirer's statement.
        if (const std::string card = cardPaymentText(payment); !card.empty()) {
            parts.push_back(textElement("card", card));
        }
        methods.push_back(parentElement("MP", std::move(parts)));
    }
    if (change > 0) {
        methods.push_back(textElement("vTroco", centsText(change)));
    }
    return parentElement("pgto", std::move(methods));
}

std::string CupomDocumentWriter::saleXml(const Sale& sale, const Company& company,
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
    // SUBTOTAL is what the lines printed above add up to (their gross values) and TOTAL what the
    // customer paid (the sale's total); DESCONTO is the difference: the item discounts and the
    // general discount. For a sale posted with its figures in cents these are the sale's own
    // subtotal and discount.
    Cents gross = 0;
    for (const SaleItem& item : sale.saleItems) {
        gross += saleItemValue(item).gross;
    }
    const Cents total = centsOf(sale.total);
    infCFe.push_back(parentElement(
        "total", fiscal::nodeList(textElement("vProd", plainText(amountOf(gross))),
                                  textElement("vDesc", plainText(amountOf(gross - total))),
                                  textElement("vNF", plainText(amountOf(total))))));
    infCFe.push_back(payments(sale.salePayments, saleChange(sale)));
    const Json root = parentElement(
        "Cupom", parentElement("infCFe", fiscal::saleDataVersion(), std::move(infCFe)));
    return XmlDocumentWriter::hashToXmlString(root);
}

} // namespace pdv::core
