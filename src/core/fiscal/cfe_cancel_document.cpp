/*
 * Builds the CF-e cancel document: a CFeCanc root whose infCFe carries the cancelled key as its
 * chCanc attribute, an ide from the software house data and empty emit, dest and total elements.
 * The shared XML writer turns it into text.
 */
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/document_values.h"
#include "core/fiscal/element_node.h"
#include "core/fiscal/xml_document_writer.h"

namespace pdv::core {

using fiscal::parentElement;

std::string CfeDocumentWriter::cancelXml(std::string_view accessKey, const Company& company,
                                         const SatEnvironment& environment) {
    Json infCFe =
        fiscal::nodeList(parentElement("ide", fiscal::softwareHouseIde(company, environment)),
                         parentElement("emit", nullptr), parentElement("dest", nullptr),
                         parentElement("total", nullptr));
    Json attrs = Json::object();
    // The "CFe" prefix is added here, so the key must come as its 44 digits alone.
    attrs["chCanc"] = "CFe" + std::string(accessKey);
    const Json root =
        parentElement("CFeCanc", parentElement("infCFe", std::move(attrs), std::move(infCFe)));
    return XmlDocumentWriter::hashToXmlString(root);
}

} // namespace pdv::core
