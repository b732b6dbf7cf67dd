/*
 * Builds the element nodes that the CF-e sale and cancel documents share: the software-house ide
 * fields, the emitter's CNPJ and IE, and the sale's data-version attribute. The builders choose
 * between the company's values and the SatEnvironment test values through isProduction, so a
 * company whose envId is not 1 gets the test CNPJ, IE and signAC instead of its own.
 */
#include "core/fiscal/document_values.h"

#include "core/fiscal/element_node.h"
#include "core/text/number_text.h"

namespace pdv::core::fiscal {

std::optional<std::string> integerText(const std::optional<std::int64_t>& value) {
    if (!value) {
        return std::nullopt;
    }
    return std::to_string(*value);
}

namespace {

// An absent tax id stays absent, so textElement gives the CNPJ or IE node no text key at all.
std::optional<std::string> digitsOf(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return digitsOnly(*text);
}

} // namespace

Json softwareHouseIde(const Company& company, const SatEnvironment& environment) {
    const bool production = isProduction(company);
    // CNPJ and signAC switch on the same production flag, while numeroCaixa is "001" in either
    // environment.
    return fiscal::nodeList(
        textElement("CNPJ",
                    production ? environment.softwareHouseCnpj : environment.softwareHouseCnpjTest),
        textElement("signAC", production ? company.satSignAc : environment.testSignAc),
        textElement("numeroCaixa", "001"));
}

Json emitterCnpj(const Company& company, const SatEnvironment& environment) {
    return textElement("CNPJ", isProduction(company) ? digitsOf(company.federalTaxId)
                                                     : environment.testEmitterCnpj);
}

Json emitterIe(const Company& company, const SatEnvironment& environment) {
    return textElement("IE", isProduction(company) ? digitsOf(company.stateTaxId)
                                                   : environment.testEmitterIe);
}

Json saleDataVersion() {
    return Json{{"versaoDadosEnt", "0.07"}};
}

} // namespace pdv::core::fiscal
