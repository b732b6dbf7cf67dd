/*
 * Small rules for the end of a sale. The company's optional flags select the post-sale step and
 * the fiscal route. The file also builds the dialog texts, recognises an issued CF-e and decides
 * whether a cancellation goes to the device first.
 */
#include "core/sale/sale_completion.h"

#include "core/text/money_cents.h"
#include "core/text/money_text.h"

namespace pdv::core {

PostSaleStep postSaleStep(const Company& company) {
    // An absent "auto_issue" means return only; the optional is dereferenced only once it is known
    // to be set.
    if (!company.autoIssue) {
        return PostSaleStep::ReturnOnly;
    }
    return *company.autoIssue ? PostSaleStep::IssueAtOnce : PostSaleStep::AskOperator;
}

bool offersFiscalIssue(const Company& company) {
    return company.stateTaxId.has_value();
}

std::string postSaleNumberText(std::int64_t saleId) {
    return saleId > 0 ? "Venda nº " + std::to_string(saleId) : std::string();
}

std::string postSaleChangeText(std::optional<double> change) {
    // Compared in cents, so a change that rounds to no cents gives no text, and the shown figure
    // is the rounded one.
    if (!change || centsOf(*change) <= 0) {
        return {};
    }
    return "Troco: " + moneyText(amountOf(centsOf(*change)));
}

FiscalIssueWay fiscalIssueWay(const Company& company) {
    if (!company.isUsingSat) {
        return FiscalIssueWay::None;
    }
    return *company.isUsingSat ? FiscalIssueWay::SatDevice : FiscalIssueWay::Backend;
}

bool isIssuedCfe(const SatReply& reply) {
    const auto archive = replyField(reply, "arquivoCFeBase64");
    return archive && archive->size() > 100;
}

std::string accessKeyFromChave(std::string_view chaveConsulta) {
    return chaveConsulta.size() > 3 ? std::string(chaveConsulta.substr(3)) : std::string();
}

bool cancelsOnDeviceFirst(const Company& company, const Sale& sale,
                          std::optional<std::int64_t> emissionInstant, std::int64_t nowInstant) {
    // isUsingSat == true is false for both null and false. The window's end, emission + 11700 s,
    // already falls outside.
    return company.isUsingSat == true && sale.hasProducts() && emissionInstant &&
           !sale.canceledAt && nowInstant < *emissionInstant + deviceCancelWindowSeconds;
}

std::int64_t epochSecondsOfUtc(const DateTime& utc) {
    return daysFromCivil(utc.year, utc.month, utc.day) * 86400 + utc.hour * 3600 + utc.minute * 60 +
           utc.second;
}

bool isCancelledSale(const Sale& sale) {
    return sale.status == "DELETED" || sale.canceledAt.has_value();
}

} // namespace pdv::core
