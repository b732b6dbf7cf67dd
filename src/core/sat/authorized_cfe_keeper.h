#pragma once

#include "core/models/sale.h"
#include "core/sat/fiscal_folder.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A CF-e the device authorised, with what the backend must be told of it (`postIssueCfe`).
struct AuthorizedCfe {
    std::int64_t saleId = 0;
    std::string accessKey;        // 44 digits, without "CFe"
    std::string authorizationXml; // the authorised CF-e as the device returned it
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> invoiceSerie;
    DateTime emissionAt;
    // The unit the sale belongs to: the backend takes the CF-e only under that unit's header.
    std::optional<std::int64_t> companyId;

    bool operator==(const AuthorizedCfe&) const = default;
};

// The sale's fiscal members filled from the CF-e (id, access key, authorised XML, invoice number
// and series, emission time), as postIssueCfe sends them.
void fillIssuedSale(Sale& sale, const AuthorizedCfe& cfe);

// The file names: the authorised CF-e ("authorized_sale_<id>_cfe.xml", beside the copy of the
// document sent, "sale_<id>_cfe.xml") and the mark of a CF-e the backend has not taken yet
// ("pending_cfe_<id>.json").
std::string authorizedCfeFileName(std::int64_t saleId);
std::string pendingCfeFileName(std::int64_t saleId);

// Keeps every CF-e the device authorised until the backend has it, so none is ever lost: not
// when postIssueCfe fails, not when the program closes before the answer.
//
// The flow: keep() before postIssueCfe; taken() when the backend answered "success". Anything else
// leaves the CF-e pending; pending() lists them, to be sent again (at the next start and after the
// next sale) until the backend takes them. The authorised document itself is never removed.
class AuthorizedCfeKeeper {
public:
    explicit AuthorizedCfeKeeper(FiscalFolder& folder) : folder_(&folder) {}

    // Writes the authorised document, then the pending mark with the data postIssueCfe sends.
    // Fails (with the folder's reason) when either cannot be written: the caller tells the
    // operator, since the CF-e then lives only in memory.
    std::expected<void, std::string> keep(const AuthorizedCfe& cfe);

    // The backend took the CF-e: its pending mark goes.
    std::expected<void, std::string> taken(std::int64_t saleId);

    // What the folder holds of one sale's CF-e: none, one still pending (with its data), or one
    // the backend took (its document only). A sale with either must never go to the device again.
    struct Kept {
        enum class State { None, Pending, Taken };
        State state = State::None;
        std::optional<AuthorizedCfe> cfe; // Pending only
    };
    std::expected<Kept, std::string> find(std::int64_t saleId) const;

    struct PendingList {
        std::vector<AuthorizedCfe> cfes;     // by sale id
        std::vector<std::string> unreadable; // marks that could not be read, with the reason
    };
    // Every CF-e not taken yet (including one whose answer is still awaited: the caller leaves
    // out the sale it is sending). Fails only when the folder cannot be listed.
    std::expected<PendingList, std::string> pending() const;

private:
    FiscalFolder* folder_;
};

} // namespace pdv::core
