#pragma once

#include "core/api/api_error.h"
#include "core/models/sale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The rules of a post whose answer did not say what became of the sale, and of the check that
// asks the backend about it by the sale attempt's key ("Venda não confirmada"). The check never
// guesses from the register's sales: it asks for the sale stored under the key, and offers a sale
// only when the backend names it for that key.

// What a failed post tells about the sale.
enum class PostFailure {
    // No connection was made: nothing reached the backend, nothing was stored. "não foi enviada".
    NotSent,
    // The backend answered with a refusal: nothing was stored. The session's end (401) is one, so
    // are the backend's own errors (500, 503), whose work it rolls back.
    Refused,
    // The backend may have stored it: the connection closed after the request went out, the
    // client gave up on a silent server, a gateway lost the backend's answer (502, 504), a
    // success answer that cannot be read, or the key already stored with another body (409).
    // Only asking by the key tells.
    Unknown,
};
PostFailure postFailure(const ApiError& error);

// What the operator reads about a post that was not sent (the connection was refused): nothing
// reached the backend, the cart stays.
std::string notSentText();
// What the operator reads about a post whose outcome is unknown (`total`: what the customer pays):
// what happened to it, by the failure.
std::string unconfirmedPostText(const ApiError& error, double total);
// ... about a post the last run left unsettled (the program stopped while it was out).
std::string interruptedPostText(double total);

// A post sent whose outcome is not settled yet, as the journal keeps it.
struct AttemptInFlight {
    std::string key;
    std::int64_t startedAt = 0; // seconds since the epoch, when it was sent
    double total = 0;           // what the customer pays
    std::int64_t cashierId = 0;

    bool operator==(const AttemptInFlight&) const = default;
};

// How far the backend's clock may run behind this computer's before a sale it names for the key
// counts as created before the attempt.
inline constexpr std::int64_t attemptClockAllowanceSeconds = 15 * 60;

// What the check learnt.
enum class CheckVerdict {
    Stored,    // the backend stored the sale: it goes on to its post-sale dialog
    NotStored, // no sale has the key: nothing was stored, the cart can be finished again
    CannotAsk, // the backend could not be asked, or its answer cannot be trusted: nothing is sent
};

struct CheckResult {
    CheckVerdict verdict = CheckVerdict::CannotAsk;
    std::optional<Sale> sale; // Stored: the sale
    std::string reason;       // CannotAsk: why, for the log
};

// The verdict on the backend's answer about the attempt's key. A sale is offered only when it has
// an id, is not one this program already confirmed (`knownSales`: a sale finished before cannot be
// this attempt's), and was not created before the attempt began (`createdAt`, seconds since the
// epoch of the sale's creation when it has one, compared with the allowance above). A sale that
// fails these is never offered: the answer is not trusted and the check says it cannot tell.
CheckResult judgeAttemptLookup(const std::expected<std::optional<Sale>, ApiError>& answer,
                               const AttemptInFlight& attempt,
                               const std::vector<std::int64_t>& knownSales,
                               std::optional<std::int64_t> createdAt);

} // namespace pdv::core
