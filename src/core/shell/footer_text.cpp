/*
 * Formats the four texts of the home shell's status footer: operator, company unit, connection
 * state and version.
 */
#include "core/shell/footer_text.h"

namespace pdv::core {

std::string footerUserText(const std::optional<std::string>& operatorName) {
    // An absent operator name leaves the label with nothing after it.
    return "Usuário: " + operatorName.value_or("");
}

std::string footerUnitText(const std::vector<Company>& companies,
                           const std::optional<std::int64_t>& companyId) {
    std::string name;
    if (companyId) {
        for (const auto& company : companies) {
            // The first company with that id supplies the name; a company with no name gives an
            // empty one.
            if (company.id == companyId) {
                name = company.name.value_or("");
                break;
            }
        }
    }
    return "Unidade: " + name;
}

std::string footerConnectionText(bool connected) {
    return connected ? "Online" : "Offline";
}

std::string footerVersionText(const std::string& version) {
    return "Versão: " + version;
}

} // namespace pdv::core
