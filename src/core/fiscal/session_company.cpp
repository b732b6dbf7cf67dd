/*
 * Reads the company of the current session and turns its absence into an error message, so a
 * caller gets either a Company or the reason there is none.
 */
#include "core/fiscal/cfe_document_writer.h"
#include "core/session/session_store.h"

namespace pdv::core {

std::expected<Company, std::string> sessionCompany(const SessionStore& session) {
    auto company = session.readCompany();
    if (!company) {
        return std::unexpected(std::string("Nenhuma empresa na sessão"));
    }
    return *company;
}

} // namespace pdv::core
