#include "core/fiscal/element_node.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/xml_parser_service.h"

namespace pdv::core {

using fiscal::parentElement;
using fiscal::textElement;

std::string NfcService::cancelXml(std::string_view accessKey, const Company& company,
                                  const SatEnvironment& environment) {
    const bool production = isProduction(company);
    Json ide = Json::array({
        textElement("CNPJ",
                    production ? environment.softwareHouseCnpj : environment.softwareHouseCnpjTest),
        textElement("signAC", production ? company.satSignAc : environment.testSignAc),
        textElement("numeroCaixa", "001"),
    });
    Json infCFe = Json::array({
        parentElement("ide", std::move(ide)),
        parentElement("emit", nullptr),
        parentElement("dest", nullptr),
        parentElement("total", nullptr),
    });
    Json attrs = Json::object();
    attrs["chCanc"] = "CFe" + std::string(accessKey);
    const Json root =
        parentElement("CFeCanc", parentElement("infCFe", std::move(attrs), std::move(infCFe)));
    return XmlParserService::hashToXmlString(root);
}

} // namespace pdv::core
