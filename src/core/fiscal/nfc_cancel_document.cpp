/*
 * Writes the CF-e cancel document as CFeCanc/infCFe. It carries the chCanc attribute, the ide
 * group with the software-house values, and empty emit, dest and total groups. Passing nullptr as
 * children makes parentElement leave the children out, so each of those three groups is written as
 * a bare start and end tag.
 */
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/xml_parser_service.h"

namespace pdv::core {

using fiscal::parentElement;

std::string NfcService::cancelXml(std::string_view accessKey, const Company& company,
                                  const SatEnvironment& environment) {
    Json infCFe =
        fiscal::nodeList(parentElement("ide", fiscal::softwareHouseIde(company, environment)),
                         parentElement("emit", nullptr), parentElement("dest", nullptr),
                         parentElement("total", nullptr));
    Json attrs = Json::object();
    // The attribute is the access key prefixed with "CFe"; the key is taken as given, with no
    // check of its form.
    attrs["chCanc"] = "CFe" + std::string(accessKey);
    const Json root =
        parentElement("CFeCanc", parentElement("infCFe", std::move(attrs), std::move(infCFe)));
    return XmlParserService::hashToXmlString(root);
}

} // namespace pdv::core
