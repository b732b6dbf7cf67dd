#include "core/sat/authorized_cfe_keeper.h"

#include "core/json.h"
#include "core/text/date_text.h"

#include <algorithm>
#include <charconv>

namespace pdv::core {

namespace {

constexpr std::string_view pendingPrefix = "pending_cfe_";
constexpr std::string_view pendingSuffix = ".json";

// The sale id of a pending mark's name, or nullopt for any other file.
std::optional<std::int64_t> pendingSaleId(std::string_view name) {
    if (!name.starts_with(pendingPrefix) || !name.ends_with(pendingSuffix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(
        pendingPrefix.size(), name.size() - pendingPrefix.size() - pendingSuffix.size());
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return id;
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

std::expected<AuthorizedCfe, std::string>
readPending(const FiscalFolder& folder, const std::string& name, std::int64_t saleId) {
    auto text = folder.read(name);
    if (!text) {
        return std::unexpected(text.error());
    }
    const Json record = Json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return std::unexpected(name + ": não é um registro JSON");
    }
    const auto key = textUnder(record, "access_key");
    const auto emission = textUnder(record, "emission_at");
    const auto when = emission ? readIso8601(*emission) : std::nullopt;
    const auto id = record.find("sale_id");
    if (!key || !when || id == record.end() || !id->is_number_integer() ||
        id->get<std::int64_t>() != saleId) {
        return std::unexpected(name + ": registro incompleto");
    }
    auto document = folder.read(authorizedCfeFileName(saleId));
    if (!document) {
        return std::unexpected(document.error());
    }
    std::optional<std::int64_t> companyId;
    if (const auto company = record.find("company_id");
        company != record.end() && company->is_number_integer()) {
        companyId = company->get<std::int64_t>();
    }
    return AuthorizedCfe{.saleId = saleId,
                         .accessKey = *key,
                         .authorizationXml = std::move(*document),
                         .invoiceNumber = textUnder(record, "invoice_number"),
                         .invoiceSerie = textUnder(record, "invoice_serie"),
                         .emissionAt = *when,
                         .companyId = companyId};
}

} // namespace

void fillIssuedSale(Sale& sale, const AuthorizedCfe& cfe) {
    sale.id = cfe.saleId;
    sale.accessKey = cfe.accessKey;
    sale.authorizationXml = cfe.authorizationXml;
    sale.invoiceNumber = cfe.invoiceNumber;
    sale.invoiceSerie = cfe.invoiceSerie;
    sale.emissionAt = cfe.emissionAt;
}

std::string authorizedCfeFileName(std::int64_t saleId) {
    return "authorized_sale_" + std::to_string(saleId) + "_cfe.xml";
}

std::string pendingCfeFileName(std::int64_t saleId) {
    return std::string(pendingPrefix) + std::to_string(saleId) + std::string(pendingSuffix);
}

std::expected<void, std::string> AuthorizedCfeKeeper::keep(const AuthorizedCfe& cfe) {
    if (auto written = folder_->write(authorizedCfeFileName(cfe.saleId), cfe.authorizationXml);
        !written) {
        return written;
    }
    Json record = Json::object();
    record["sale_id"] = cfe.saleId;
    record["access_key"] = cfe.accessKey;
    record["invoice_number"] = optionalText(cfe.invoiceNumber);
    record["invoice_serie"] = optionalText(cfe.invoiceSerie);
    record["emission_at"] = isoDateTimeText(cfe.emissionAt);
    record["document"] = authorizedCfeFileName(cfe.saleId);
    record["company_id"] = cfe.companyId ? Json(*cfe.companyId) : Json(nullptr);
    return folder_->write(pendingCfeFileName(cfe.saleId), record.dump(2));
}

std::expected<void, std::string> AuthorizedCfeKeeper::taken(std::int64_t saleId) {
    return folder_->remove(pendingCfeFileName(saleId));
}

std::expected<AuthorizedCfeKeeper::Kept, std::string>
AuthorizedCfeKeeper::find(std::int64_t saleId) const {
    auto names = folder_->names();
    if (!names) {
        return std::unexpected(names.error());
    }
    const auto holds = [&](const std::string& name) {
        return std::ranges::find(*names, name) != names->end();
    };
    if (holds(pendingCfeFileName(saleId))) {
        auto cfe = readPending(*folder_, pendingCfeFileName(saleId), saleId);
        if (!cfe) {
            return std::unexpected(cfe.error());
        }
        return Kept{Kept::State::Pending, std::move(*cfe)};
    }
    if (holds(authorizedCfeFileName(saleId))) {
        return Kept{Kept::State::Taken, std::nullopt};
    }
    return Kept{};
}

std::expected<AuthorizedCfeKeeper::PendingList, std::string> AuthorizedCfeKeeper::pending() const {
    auto names = folder_->names();
    if (!names) {
        return std::unexpected(names.error());
    }
    PendingList list;
    for (const std::string& name : *names) {
        const auto saleId = pendingSaleId(name);
        if (!saleId) {
            continue;
        }
        auto cfe = readPending(*folder_, name, *saleId);
        if (cfe) {
            list.cfes.push_back(std::move(*cfe));
        } else {
            list.unreadable.push_back(cfe.error());
        }
    }
    std::ranges::sort(list.cfes, {}, &AuthorizedCfe::saleId);
    return list;
}

} // namespace pdv::core
