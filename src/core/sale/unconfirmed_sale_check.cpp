/*
 * Turns a failed sale post into what it tells about the sale, writes the operator's Portuguese
 * messages for it, and judges the backend's answer when it is asked for the sale stored under an
 * attempt key. postFailure sorts by error kind first and then by HTTP status. judgeAttemptLookup
 * yields Stored only when the named sale passes every check; any doubt gives CannotAsk.
 */
#include "core/sale/unconfirmed_sale_check.h"

#include "core/text/money_text.h"

#include <algorithm>

namespace pdv::core {

PostFailure postFailure(const ApiError& error) {
    switch (error.kind) {
    case ApiError::Kind::Network:
        // A network error is NotSent only when the request is known not to have left; otherwise
        // the backend may have stored it.
        return error.delivery == Delivery::NotSent ? PostFailure::NotSent : PostFailure::Unknown;
    case ApiError::Kind::Invalid:
        return PostFailure::NotSent;
    case ApiError::Kind::Parse:
        // A success status whose body cannot be read: stored, but which sale is unknown. Any other
        // status with an unreadable body counts by its status.
        if (error.status >= 200 && error.status < 300) {
            return PostFailure::Unknown;
        }
        // An unreadable body with a non-2xx status falls through to the status tests below.
        break;
    case ApiError::Kind::ServerValue:
    case ApiError::Kind::Generic:
    case ApiError::Kind::Refused:
    case ApiError::Kind::Exception:
        break;
    }
    // 409: the key is stored with another body. 502 and 504 come from a gateway that lost the
    // backend's answer; the backend's own errors (500, 503) roll its work back.
    if (error.status == 409 || error.status == 502 || error.status == 504) {
        return PostFailure::Unknown;
    }
    // Everything else, such as 401, 500 or 503, is a refusal, so the cart may be posted again.
    return PostFailure::Refused;
}

std::string notSentText() {
    return "A venda não foi enviada: não foi possível conectar ao sistema. Nada foi registrado e o "
           "carrinho continua aqui. Verifique a conexão e finalize a venda de novo.";
}

std::string unconfirmedPostText(const ApiError& error, double total) {
    const std::string sale = "a venda de " + moneyText(total);
    // 409 is tested first, so a conflict never gets the timeout message below.
    if (error.status == 409) {
        return "O sistema já registrou uma venda com a identificação deste carrinho, com outros "
               "valores.";
    }
    if (error.kind == ApiError::Kind::Parse && error.status >= 200 && error.status < 300) {
        return "O sistema respondeu a " + sale +
               ", mas a resposta não pôde ser lida: não se sabe se ela foi registrada.";
    }
    // A 502 or 504 lands here, while a network error with no status gets the connection message.
    if (error.status >= 500) {
        return "O sistema não respondeu a tempo depois que " + sale +
               " foi enviada: não se sabe se ela foi registrada.";
    }
    return "A conexão caiu (ou o sistema não respondeu a tempo) depois que " + sale +
           " foi enviada: não se sabe se ela foi registrada.";
}

std::string interruptedPostText(double total) {
    return "O programa foi fechado enquanto a venda de " + moneyText(total) +
           " era enviada: não se sabe se ela foi registrada.";
}

CheckResult judgeAttemptLookup(const std::expected<std::optional<Sale>, ApiError>& answer,
                               const AttemptInFlight& attempt,
                               const std::vector<std::int64_t>& knownSales,
                               std::optional<std::int64_t> createdAt) {
    // A failed lookup keeps the default verdict, CannotAsk, with the error's description as the
    // reason.
    if (!answer) {
        return {.reason = answer.error().describe()};
    }
    if (!answer->has_value()) {
        return {.verdict = CheckVerdict::NotStored};
    }
    const Sale& sale = **answer;
    if (!sale.id) {
        return {.reason = "the sale named for the key has no id"};
    }
    // A sale already in confirmedSales cannot be this attempt's, so a backend answer naming it is
    // not trusted.
    if (std::ranges::find(knownSales, *sale.id) != knownSales.end()) {
        return {.reason = "sale " + std::to_string(*sale.id) + " was confirmed before"};
    }
    // With startedAt 10000 and the 900-second allowance, the cutoff is 9100, so createdAt 9099 is
    // refused and 9100 passes. Without a createdAt, this test is skipped.
    if (createdAt && *createdAt < attempt.startedAt - attemptClockAllowanceSeconds) {
        return {.reason = "sale " + std::to_string(*sale.id) + " was created before the attempt"};
    }
    return {.verdict = CheckVerdict::Stored, .sale = sale};
}

} // namespace pdv::core
