/*
 * Keeps each CF-e the device authorised in a FiscalFolder as files that share one stem of unit,
 * sale id and key digits: the authorised XML, a JSON record of the sale's identity and reported
 * fields, and a pending mark holding the same record. keep writes them in that order, and taken
 * removes only the mark. find and pending list the folder and read each record back through
 * readKept, which rejects a record whose XML does not carry its access key. find gives a CF-e only
 * for a matching identity, or for an identity-less pending record that legacyCfeBelongsTo proves;
 * identify then rewrites that record. moveLegacyFiscalFiles re-keeps old pending marks in the new
 * form, then copies every old-named file into the legacy folder before removing it.
 */
#include "core/sat/authorized_cfe_keeper.h"

#include "core/fiscal/general_discount.h"
#include "core/fiscal/xml_reading.h"
#include "core/json.h"
#include "core/models/field_reader.h"
#include "core/text/date_text.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace pdv::core {

namespace {

// Documents, records and sent copies all begin with this prefix; find tells the records apart by
// the ".json" suffix.
constexpr std::string_view recordPrefix = "cfe_";
constexpr std::string_view pendingPrefix = "pending_cfe_";
constexpr std::string_view recordSuffix = ".json";

// A missing unit is written as "0", and find builds its search prefix through this same function,
// so names and lookups agree.
std::string unitText(std::optional<std::int64_t> companyId) {
    return std::to_string(companyId.value_or(0));
}

// The part of the names every file of one CF-e shares: unit, sale and the document's own key
// (its digits only, so the name stays plain whatever the device answered).
std::string stem(std::optional<std::int64_t> companyId, std::int64_t saleId,
                 std::string_view accessKey) {
    // A key with no digits becomes "0" so the name never has an empty part; for unit 7, sale 27
    // and key "CFe123" the stem is "7_27_123".
    std::string key = digitsOnly(accessKey);
    if (key.empty()) {
        key = "0";
    }
    return unitText(companyId) + "_" + std::to_string(saleId) + "_" + key;
}

std::string stem(const AuthorizedCfe& cfe) {
    return stem(cfe.companyId, cfe.saleId, cfe.accessKey);
}

Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

std::optional<std::string> textUnder(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<std::int64_t> integerUnder(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

// Absent optionals are written as JSON null, which textUnder and integerUnder read back as nullopt
// because null is neither a string nor an integer. The total is written as cents text and read
// back with parseDecimalText and centsOf.
Json recordOf(const AuthorizedCfe& cfe) {
    Json record = Json::object();
    record["sale_id"] = cfe.saleId;
    record["company_id"] = cfe.companyId ? Json(*cfe.companyId) : Json(nullptr);
    record["backend"] = cfe.backend;
    record["sale_created_at"] = optionalText(cfe.saleCreatedAt);
    record["sale_total"] = cfe.saleTotal ? Json(centsText(*cfe.saleTotal)) : Json(nullptr);
    record["access_key"] = cfe.accessKey;
    record["invoice_number"] = optionalText(cfe.invoiceNumber);
    record["invoice_serie"] = optionalText(cfe.invoiceSerie);
    record["emission_at"] = isoDateTimeText(cfe.emissionAt);
    record["document"] = authorizedCfeFileName(cfe);
    return record;
}

// A record and its document, read back; fails when either is unreadable, incomplete, or the
// document is not the one of the recorded key (never given for a sale then).
std::expected<AuthorizedCfe, std::string> readKept(const FiscalFolder& folder,
                                                   const std::string& name) {
    auto text = folder.read(name);
    if (!text) {
        return std::unexpected(text.error());
    }
    // Parsing with exceptions off turns malformed text into a discarded value instead of throwing.
    const Json record = Json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return std::unexpected(name + ": não é um registro JSON");
    }
    const auto key = textUnder(record, "access_key");
    const auto emission = textUnder(record, "emission_at");
    const auto when = emission ? readIso8601(*emission) : std::nullopt;
    const auto id = integerUnder(record, "sale_id");
    // Only the key, a parsable emission time and the sale id are required; other fields may be
    // missing, and a missing backend becomes "".
    if (!key || !when || !id) {
        return std::unexpected(name + ": registro incompleto");
    }
    AuthorizedCfe cfe{.saleId = *id,
                      .accessKey = *key,
                      .invoiceNumber = textUnder(record, "invoice_number"),
                      .invoiceSerie = textUnder(record, "invoice_serie"),
                      .emissionAt = *when,
                      .companyId = integerUnder(record, "company_id"),
                      .backend = textUnder(record, "backend").value_or(""),
                      .saleCreatedAt = textUnder(record, "sale_created_at")};
    // An unreadable total leaves saleTotal empty, so sameSale treats the record as one without an
    // identity.
    if (const auto total = textUnder(record, "sale_total")) {
        if (const auto amount = parseDecimalText(*total)) {
            cfe.saleTotal = centsOf(*amount);
        }
    }
    // The document is found by the name derived from the record's fields, not by the record's
    // "document" entry.
    auto document = folder.read(authorizedCfeFileName(cfe));
    if (!document) {
        return std::unexpected(document.error());
    }
    if (!cfeHoldsAccessKey(*document, cfe.accessKey)) {
        return std::unexpected(authorizedCfeFileName(cfe) + ": não é o CF-e da chave " +
                               cfe.accessKey);
    }
    cfe.authorizationXml = std::move(*document);
    return cfe;
}

// The sale id of a name "<prefix><digits><suffix>", or nullopt.
std::optional<std::int64_t> idBetween(std::string_view name, std::string_view prefix,
                                      std::string_view suffix) {
    // The size check rejects a name that has nothing between prefix and suffix, such as
    // "pending_cfe_.json".
    if (!name.starts_with(prefix) || !name.ends_with(suffix) ||
        name.size() <= prefix.size() + suffix.size()) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // from_chars accepts a leading minus and stops at the first non-digit, so the end and digit
    // checks reject "-5" and "7_27_123". This means new-form names never match here.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return id;
}

// Tuples compare field by field, so the instants are ordered from year down to second, and only
// these six fields count.
std::tuple<int, int, int, int, int, int> instantFields(const DateTime& value) {
    return {value.year, value.month, value.day, value.hour, value.minute, value.second};
}

} // namespace

SaleIdentity identityOf(const Sale& sale, std::optional<std::int64_t> companyId,
                        std::string backend) {
    // The creation time becomes the same ISO text that recordOf writes, so == compares text with
    // text; a sale without an id gets id 0.
    return {.saleId = sale.id.value_or(0),
            .companyId = companyId,
            .backend = std::move(backend),
            .createdAt =
                sale.createdAt ? std::optional(isoDateTimeText(*sale.createdAt)) : std::nullopt,
            .total = centsOf(sale.total)};
}

bool sameSale(const SaleIdentity& kept, const SaleIdentity& sale) {
    // Both kept fields must be present, so an identity-less record never matches, even when every
    // other field is equal.
    return kept.createdAt && kept.total && kept == sale;
}

// The sale id and unit are overwritten too; the file names depend on them, so callers pass an
// identity with the same id and unit.
void AuthorizedCfe::setIdentity(const SaleIdentity& sale) {
    saleId = sale.saleId;
    companyId = sale.companyId;
    backend = sale.backend;
    saleCreatedAt = sale.createdAt;
    saleTotal = sale.total;
}

void fillIssuedSale(Sale& sale, const AuthorizedCfe& cfe) {
    sale.id = cfe.saleId;
    sale.accessKey = cfe.accessKey;
    sale.authorizationXml = cfe.authorizationXml;
    sale.invoiceNumber = cfe.invoiceNumber;
    sale.invoiceSerie = cfe.invoiceSerie;
    sale.emissionAt = cfe.emissionAt;
}

bool cfeHoldsAccessKey(std::string_view cfeXml, std::string_view accessKey) {
    pugi::xml_document document;
    // An empty key is refused before parsing, so an Id of just "CFe" can never match.
    if (accessKey.empty() ||
        !loadXmlForReading(document, cfeXml, pugi::encoding_auto).has_value()) {
        return false;
    }
    const pugi::xml_node inf = document.child("CFe").child("infCFe");
    // The match must be exact: key "123" needs Id "CFe123".
    return xmlAttribute(inf, "Id") == "CFe" + std::string(accessKey);
}

bool legacyCfeBelongsTo(const AuthorizedCfe& cfe, const Sale& sale,
                        std::optional<std::int64_t> companyId) {
    // Refuses a different id or unit, a sale that already has an access key, or a sale without a
    // creation time or created after the emission. For example, a sale created at 10:00:05 and a
    // CF-e emitted at 10:00:04 are refused.
    if (!sale.id || *sale.id != cfe.saleId || companyId != cfe.companyId ||
        !sale.accessKey.value_or("").empty() || !sale.createdAt ||
        instantFields(*sale.createdAt) > instantFields(cfe.emissionAt)) {
        return false;
    }
    pugi::xml_document document;
    if (!loadXmlForReading(document, cfe.authorizationXml, pugi::encoding_auto)) {
        return false;
    }
    const std::string total =
        xmlText(document.child("CFe").child("infCFe").child("total").child("vCFe"));
    const auto amount = parseDecimalText(total);
    // A missing or unparsable vCFe gives false; otherwise the cents must equal cfeTotal(sale).
    return amount && centsOf(*amount) == cfeTotal(sale);
}

std::string authorizedCfeFileName(const AuthorizedCfe& cfe) {
    return std::string(recordPrefix) + stem(cfe) + ".xml";
}

std::string cfeRecordFileName(const AuthorizedCfe& cfe) {
    return std::string(recordPrefix) + stem(cfe) + std::string(recordSuffix);
}

std::string pendingCfeFileName(const AuthorizedCfe& cfe) {
    return std::string(pendingPrefix) + stem(cfe) + std::string(recordSuffix);
}

std::string sentCfeFileName(const AuthorizedCfe& cfe) {
    return std::string(recordPrefix) + stem(cfe) + "_enviado.xml";
}

std::string nfceFileName(std::optional<std::int64_t> companyId, std::int64_t saleId,
                         std::string_view accessKey) {
    return "nfce_" + stem(companyId, saleId, accessKey) + ".xml";
}

std::expected<void, std::string> AuthorizedCfeKeeper::keep(const AuthorizedCfe& cfe) {
    // Writing stops at the first failure, so this call writes the pending mark only after the
    // document and the record. Files written before a failure stay on disk.
    if (auto written = folder_->write(authorizedCfeFileName(cfe), cfe.authorizationXml); !written) {
        return written;
    }
    const std::string record = recordOf(cfe).dump(2);
    if (auto written = folder_->write(cfeRecordFileName(cfe), record); !written) {
        return written;
    }
    return folder_->write(pendingCfeFileName(cfe), record);
}

std::expected<void, std::string> AuthorizedCfeKeeper::taken(const AuthorizedCfe& cfe) {
    // Only the mark goes, so find then reports the CF-e as Taken.
    return folder_->remove(pendingCfeFileName(cfe));
}

std::expected<void, std::string> AuthorizedCfeKeeper::identify(AuthorizedCfe& cfe,
                                                               const SaleIdentity& sale) {
    // The CF-e is changed on a copy and assigned back only after both writes succeed, so a failure
    // leaves the caller's CF-e unchanged. The record file may already have been rewritten.
    AuthorizedCfe identified = cfe;
    identified.setIdentity(sale);
    const std::string record = recordOf(identified).dump(2);
    if (auto written = folder_->write(cfeRecordFileName(identified), record); !written) {
        return written;
    }
    if (auto written = folder_->write(pendingCfeFileName(identified), record); !written) {
        return written;
    }
    cfe = std::move(identified);
    return {};
}

std::expected<AuthorizedCfeKeeper::Kept, std::string>
AuthorizedCfeKeeper::find(const SaleIdentity& identity, const Sale* sale) {
    auto names = folder_->names();
    if (!names) {
        return std::unexpected(names.error());
    }
    // The prefix has the form "cfe_7_27_", so only records of this unit and sale id are read;
    // pending marks start with "pending_" and are skipped.
    const std::string prefix = std::string(recordPrefix) + unitText(identity.companyId) + "_" +
                               std::to_string(identity.saleId) + "_";
    // The listing is taken once, and each pending check searches it linearly.
    const auto holds = [&](const std::string& name) {
        return std::ranges::find(*names, name) != names->end();
    };
    Kept kept;
    for (const std::string& name : *names) {
        if (!name.starts_with(prefix) || !name.ends_with(recordSuffix)) {
            continue;
        }
        auto cfe = readKept(*folder_, name);
        if (!cfe) {
            // An unreadable record is reported with its reason and never given.
            kept.others.push_back(cfe.error());
            continue;
        }
        const bool pending = holds(pendingCfeFileName(*cfe));
        bool belongs = sameSale(cfe->identity(), identity);
        // Only a pending record without a creation time is upgraded, and only when the caller
        // passed the sale; a taken legacy record stays in `others`.
        if (!belongs && pending && sale && !cfe->saleCreatedAt &&
            legacyCfeBelongsTo(*cfe, *sale, identity.companyId)) {
            if (auto identified = identify(*cfe, identity); !identified) {
                // A failure to rewrite the record aborts the whole search.
                return std::unexpected(identified.error());
            }
            belongs = true;
        }
        if (!belongs) {
            kept.others.push_back(name);
            continue;
        }
        // A pending CF-e comes first: it is the one the backend still has to be told of.
        if (kept.state != Kept::State::Pending) {
            // The first matching record sets the state, and only a pending one can replace it
            // later. If a Taken record is listed before a Pending one, the result is the Pending
            // one.
            kept.state = pending ? Kept::State::Pending : Kept::State::Taken;
            kept.cfe = std::move(*cfe);
        }
    }
    return kept;
}

std::expected<AuthorizedCfeKeeper::PendingList, std::string> AuthorizedCfeKeeper::pending() const {
    auto names = folder_->names();
    if (!names) {
        return std::unexpected(names.error());
    }
    PendingList list;
    for (const std::string& name : *names) {
        // Every name with this prefix and suffix is read; one that readKept refuses goes to
        // `unreadable` with its reason.
        if (!name.starts_with(pendingPrefix) || !name.ends_with(recordSuffix)) {
            continue;
        }
        auto cfe = readKept(*folder_, name);
        if (cfe) {
            list.cfes.push_back(std::move(*cfe));
        } else {
            list.unreadable.push_back(cfe.error());
        }
    }
    // ranges::sort is not stable, so CF-e of the same sale id come in no set order.
    std::ranges::sort(list.cfes, {}, &AuthorizedCfe::saleId);
    return list;
}

namespace {

// A name the folder `legacy` does not hold yet: the name itself, else with "-2", "-3", ... added
// before its extension.
std::string freeName(const std::vector<std::string>& taken, const std::string& name) {
    // For example, with "sale_27_cfe.xml" taken, the result is "sale_27_cfe-2.xml". With no dot,
    // the number goes at the end. The list is finite, so the loop ends.
    if (std::ranges::find(taken, name) == taken.end()) {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    for (int number = 2;; ++number) {
        std::string candidate = base + "-" + std::to_string(number) + extension;
        if (std::ranges::find(taken, candidate) == taken.end()) {
            return candidate;
        }
    }
}

bool isLegacyName(std::string_view name) {
    // The four old forms; new-form names carry underscores between prefix and suffix, so idBetween
    // rejects them.
    return idBetween(name, "sale_", "_cfe.xml") ||
           idBetween(name, "authorized_sale_", "_cfe.xml") ||
           idBetween(name, "authorized_sale_", "_cfe.b64") ||
           idBetween(name, "pending_cfe_", ".json");
}

// A pending mark of the old form, with its document: kept again in the new form, without an
// identity (only its id and unit are known).
std::expected<void, std::string> keepLegacyPending(FiscalFolder& folder, const std::string& name,
                                                   std::int64_t saleId) {
    auto text = folder.read(name);
    if (!text) {
        return std::unexpected(text.error());
    }
    const Json record = Json::parse(*text, nullptr, false);
    const auto key = record.is_object() ? textUnder(record, "access_key") : std::nullopt;
    const auto emission = record.is_object() ? textUnder(record, "emission_at") : std::nullopt;
    const auto when = emission ? readIso8601(*emission) : std::nullopt;
    // The sale id inside the mark must equal the id in its name.
    if (!key || !when || integerUnder(record, "sale_id") != saleId) {
        return std::unexpected(name + ": registro incompleto");
    }
    // The document is read from the old name this mark's sale used.
    auto document = folder.read("authorized_sale_" + std::to_string(saleId) + "_cfe.xml");
    if (!document) {
        return std::unexpected(document.error());
    }
    if (!cfeHoldsAccessKey(*document, *key)) {
        return std::unexpected(name + ": o documento não é o CF-e da chave " + *key);
    }
    // Kept through keep, with backend, creation time and total empty, so find gives it only after
    // legacyCfeBelongsTo proves it.
    return AuthorizedCfeKeeper(folder).keep(AuthorizedCfe{
        .saleId = saleId,
        .accessKey = *key,
        .authorizationXml = std::move(*document),
        .invoiceNumber = textUnder(record, "invoice_number"),
        .invoiceSerie = textUnder(record, "invoice_serie"),
        .emissionAt = *when,
        .companyId = integerUnder(record, "company_id"),
    });
}

} // namespace

LegacyMove moveLegacyFiscalFiles(FiscalFolder& folder, FiscalFolder& legacy) {
    LegacyMove result;
    auto names = folder.names();
    if (!names) {
        result.failed.push_back(names.error());
        return result;
    }
    std::vector<std::string> old;
    std::ranges::copy_if(*names, std::back_inserter(old), isLegacyName);
    // Sorting makes both passes run in name order.
    std::ranges::sort(old);
    if (old.empty()) {
        return result;
    }
    // A mark whose re-keeping fails is reported but is still moved in the second pass.
    for (const std::string& name : old) {
        if (const auto saleId = idBetween(name, "pending_cfe_", ".json")) {
            if (auto kept = keepLegacyPending(folder, name, *saleId); !kept) {
                result.failed.push_back(name + ": " + kept.error());
            }
        }
    }
    // The legacy listing is taken once and grows with each file written, so two names in one run
    // never get the same target.
    auto taken = legacy.names();
    if (!taken) {
        result.failed.push_back(taken.error());
        return result;
    }
    for (const std::string& name : old) {
        auto text = folder.read(name);
        if (!text) {
            result.failed.push_back(name + ": " + text.error());
            continue;
        }
        const std::string target = freeName(*taken, name);
        // The copy is written before the original is removed; if the removal then fails, both
        // copies remain and the name is reported, not counted as moved.
        if (auto written = legacy.write(target, *text); !written) {
            result.failed.push_back(name + ": " + written.error());
            continue;
        }
        taken->push_back(target);
        if (auto removed = folder.remove(name); !removed) {
            result.failed.push_back(name + ": " + removed.error());
            continue;
        }
        result.moved.push_back(name);
    }
    return result;
}

} // namespace pdv::core
