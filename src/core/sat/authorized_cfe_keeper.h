#pragma once

#include "core/models/sale.h"
#include "core/sat/fiscal_folder.h"
#include "core/text/date_time.h"
#include "core/text/money_cents.h"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// Which sale a kept fiscal document belongs to. A sale id alone says nothing once the backend's
// data was replaced (a restored backup, a switch of environment, another unit): a new sale #27 is
// not the sale #27 whose CF-e the folder keeps. The unit, the backend, and the sale's creation
// time and total tell them apart.
struct SaleIdentity {
    std::int64_t saleId = 0;
    std::optional<std::int64_t> companyId; // the unit
    std::string backend;                   // the backend's address
    std::optional<std::string> createdAt;  // the sale's creation time (ISO text)
    std::optional<Cents> total;            // the sale's total

    bool operator==(const SaleIdentity&) const = default;
};

// The identity of a sale as the backend gives it, in the unit and backend it was read from.
SaleIdentity identityOf(const Sale& sale, std::optional<std::int64_t> companyId,
                        std::string backend);

// Whether a kept document's sale is this sale: every part known and equal. A document kept
// without its sale's creation time or total (kept before documents were identified) belongs to
// no sale until legacyCfeBelongsTo proves it.
bool sameSale(const SaleIdentity& kept, const SaleIdentity& sale);

// A CF-e the device authorised, with what the backend must be told of it (`reportIssuedCfe`) and
// the sale it was issued for.
struct AuthorizedCfe {
    std::int64_t saleId = 0;
    std::string accessKey;        // 44 digits, without "CFe"
    std::string authorizationXml; // the authorised CF-e as the device returned it
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> invoiceSerie;
    DateTime emissionAt;
    // The unit the sale belongs to: the backend takes the CF-e only under that unit's header.
    std::optional<std::int64_t> companyId;
    // The backend, and the sale's creation time and total: with the id and unit, the sale's
    // identity (see SaleIdentity). Absent for a CF-e kept before they were recorded.
    std::string backend;
    std::optional<std::string> saleCreatedAt;
    std::optional<Cents> saleTotal;

    SaleIdentity identity() const { return {saleId, companyId, backend, saleCreatedAt, saleTotal}; }
    void setIdentity(const SaleIdentity& sale);

    bool operator==(const AuthorizedCfe&) const = default;
};

// The sale's fiscal members filled from the CF-e (id, access key, authorised XML, invoice number
// and series, emission time), as reportIssuedCfe sends them.
void fillIssuedSale(Sale& sale, const AuthorizedCfe& cfe);

// A CF-e kept before documents were identified (its sale known by id and unit only) belongs to
// the sale when nothing contradicts it and its figures prove it: the same unit and id, a sale
// the backend holds no fiscal document for, created no later than the CF-e was issued, whose CF-e
// comes to the same total as the kept one (vCFe).
bool legacyCfeBelongsTo(const AuthorizedCfe& cfe, const Sale& sale,
                        std::optional<std::int64_t> companyId);

// Whether the CF-e text is the document of that access key (its infCFe Id is "CFe" + the key).
bool cfeHoldsAccessKey(std::string_view cfeXml, std::string_view accessKey);

// The file names of a kept CF-e, all named by its unit, its sale and its own access key, so no two
// documents ever share a name: the authorised document ("cfe_<unit>_<sale>_<key>.xml"), its record
// (".json": the sale's identity and what reportIssuedCfe sends), the mark of a CF-e the backend has
// not taken yet ("pending_cfe_<unit>_<sale>_<key>.json") and the copy of the document sent to the
// device ("cfe_<unit>_<sale>_<key>_enviado.xml"). The NFC-e's copy is
// "nfce_<unit>_<sale>_<key>.xml".
std::string authorizedCfeFileName(const AuthorizedCfe& cfe);
std::string cfeRecordFileName(const AuthorizedCfe& cfe);
std::string pendingCfeFileName(const AuthorizedCfe& cfe);
std::string sentCfeFileName(const AuthorizedCfe& cfe);
std::string nfceFileName(std::optional<std::int64_t> companyId, std::int64_t saleId,
                         std::string_view accessKey);

// The subfolder where documents named by sale id only (kept before documents were identified)
// are moved at start: kept whole, never read for a sale again.
inline constexpr const char* legacyFolderName = "documentos_anteriores";

// Keeps every CF-e the device authorised until the backend has it, so none is ever lost: not
// when reportIssuedCfe fails, not when the program closes before the answer; and never gives one
// sale's CF-e for another.
//
// The flow: keep() before reportIssuedCfe; taken() when the backend answered "success". Anything
// else leaves the CF-e pending; pending() lists them, to be sent again (at the next start and after
// the next sale) until the backend takes them. The authorised document itself is never removed.
class AuthorizedCfeKeeper {
public:
    explicit AuthorizedCfeKeeper(FiscalFolder& folder) : folder_(&folder) {}

    // Writes the authorised document, its record, then the pending mark. Fails (with the
    // folder's reason) when any cannot be written: the caller tells the operator, since the CF-e
    // then lives only in memory.
    std::expected<void, std::string> keep(const AuthorizedCfe& cfe);

    // The backend took the CF-e: its pending mark goes; the document and its record stay.
    std::expected<void, std::string> taken(const AuthorizedCfe& cfe);

    // What the folder holds of this sale's CF-e: none, one still pending, or one the backend took;
    // each with its document, read and checked to be the document of the recorded access key. A
    // sale with either must never go to the device again. Documents of another sale with the same
    // id (another backend, another time) are never given: they are named in `others`. A CF-e
    // kept without an identity is given for the sale only when legacyCfeBelongsTo proves it
    // (`sale` given), and its record then gets the sale's identity.
    struct Kept {
        enum class State { None, Pending, Taken };
        State state = State::None;
        std::optional<AuthorizedCfe> cfe;
        std::vector<std::string> others; // records of other sales with this id, for the log
    };
    std::expected<Kept, std::string> find(const SaleIdentity& identity, const Sale* sale = nullptr);

    struct PendingList {
        std::vector<AuthorizedCfe> cfes;     // by sale id
        std::vector<std::string> unreadable; // marks that could not be read, with the reason
    };
    // Every CF-e not taken yet (including one whose answer is still awaited: the caller leaves
    // out the sale it is sending). Fails only when the folder cannot be listed.
    std::expected<PendingList, std::string> pending() const;

    // Gives a pending CF-e kept without an identity the identity of the sale it was proven to
    // belong to (legacyCfeBelongsTo), so it is sent for that sale only.
    std::expected<void, std::string> identify(AuthorizedCfe& cfe, const SaleIdentity& sale);

private:
    FiscalFolder* folder_;
};

// Moves the files named by sale id only ("sale_<id>_cfe.xml", "authorized_sale_<id>_cfe.xml" and
// ".b64", "pending_cfe_<id>.json") out of the way, into `legacy` (the folder legacyFolderName of
// the application-data folder). Nothing is deleted: a file is written there whole (with a number
// added when the name is taken) before it leaves the folder. An authorised CF-e still pending is
// first kept in the new form without an identity (its record names no sale but by id and unit),
// so it is sent again once proven to belong to its sale. Gives the names moved; a file that cannot
// be moved stays where it is and is reported, and is never read for a sale (nothing reads those
// names any more).
struct LegacyMove {
    std::vector<std::string> moved;
    std::vector<std::string> failed; // name and reason
};
LegacyMove moveLegacyFiscalFiles(FiscalFolder& folder, FiscalFolder& legacy);

} // namespace pdv::core
