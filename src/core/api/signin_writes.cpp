/*
 * Copies the parts of a sign-in answer into the session store. It descends content → user →
 * default_company, failing with a parse error carrying the answer's status when an object is
 * missing. Each write happens as soon as its source object is known, so a failure leaves the
 * earlier writes in place.
 */
#include "core/api/signin_writes.h"

#include "core/api/answer_reading.h"
#include "core/models/company.h"
#include "core/models/conversion_error.h"
#include "core/session/session_keys.h"

#include <string>

namespace pdv::core {

namespace {

// The returned pointer points into the parent and is valid only while the answer lives.
std::expected<const Json*, ApiError> objectUnder(const Json& parent, const char* key, int status) {
    const Json& value = valueUnder(parent, key);
    if (!value.is_object()) {
        return std::unexpected(ApiError::parse(
            std::string("sign-in answer without the \"") + key + "\" object", status));
    }
    return &value;
}

} // namespace

std::expected<void, ApiError> writeSigninAnswer(SessionStore& session, const Json& answer,
                                                int status) {
    namespace keys = session_keys;
    const auto content = objectUnder(answer, "content", status);
    if (!content) {
        return std::unexpected(content.error());
    }
    const auto user = objectUnder(**content, "user", status);
    if (!user) {
        return std::unexpected(user.error());
    }
    // The token is stored before default_company is checked, so it stays written when that step
    // fails.
    session.write(keys::authToken, valueUnder(**user, "token"));

    const auto company = objectUnder(**user, "default_company", status);
    if (!company) {
        return std::unexpected(company.error());
    }
    // A ConversionError from Company::fromJson becomes a parse error with its message and the
    // answer's status. The token is already written and nothing after it is.
    try {
        session.write(keys::company, Company::fromJson(**company));
    } catch (const ConversionError& error) {
        return std::unexpected(ApiError::parse(error.what(), status));
    }
    // The remaining values are written as found, with no type check.
    session.write(keys::companyId, valueUnder(**company, "id"));
    session.write(keys::companies, valueUnder(**content, "companies"));
    session.write(keys::operatorId, valueUnder(**user, "id"));
    session.write(keys::operatorName, valueUnder(**user, "name"));
    session.write(keys::operatorPhoto, valueUnder(**user, "avatar_url"));
    session.write(keys::pickupID, valueUnder(**company, "pickup_category_id"));
    session.write(keys::complementID, valueUnder(**company, "complement_category_id"));
    session.write(keys::defaultAccountId, valueUnder(**company, "default_account_id"));
    return {};
}

} // namespace pdv::core
