/*
 * Chooses the session's company by id: setCompanyId records the id, finds it in the stored company
 * list through companyWithId, and converts the match into a Company record kept in memory.
 */
#include "core/session/company_selection.h"

#include "core/log.h"
#include "core/models/conversion_error.h"
#include "core/session/session_keys.h"

#include <string>

namespace pdv::core {

namespace {

// Scans in order and returns the first object whose "id" is a JSON integer equal to id; entries
// that are not objects, lack an id or hold it as text or a float are passed over.
const Json* companyWithId(const Json* companies, std::int64_t id) {
    if (!companies || !companies->is_array()) {
        return nullptr;
    }
    for (const Json& company : *companies) {
        if (!company.is_object()) {
            continue;
        }
        const auto found = company.find("id");
        if (found != company.end() && found->is_number_integer() &&
            found->get<std::int64_t>() == id) {
            return &company;
        }
    }
    return nullptr;
}

} // namespace

bool setCompanyId(SessionStore& session, std::int64_t id) {
    // The id is written first, so it changes even when the lookup or the conversion below fails.
    session.write(session_keys::companyId, Json(id));
    const Json* match = companyWithId(session.readJson(session_keys::companies), id);
    if (match) {
        try {
            Company company = Company::fromJson(*match);
            session.write(session_keys::company, std::move(company));
            return true;
        } catch (const ConversionError& error) {
            logLine("kavrin.session",
                    std::string("the stored company does not convert: ") + error.what());
        }
    } else {
        logLine("kavrin.session",
                "company " + std::to_string(id) + " is not in the stored company list");
    }
    session.write(session_keys::company, Json(nullptr));
    return false;
}

} // namespace pdv::core
