/*
 * Holds the account calls: changing the password, asking for a password reset and switching
 * company. The first two build a JSON body and pass it to confirm, together with the success
 * status and error key that each endpoint needs. The reset request also picks its own failure
 * form. switchCompany calls exchange directly because it must read the answer. It takes the new
 * token from "content", writes it into the session store and only then records the chosen company
 * id there.
 */
#include "core/api/api_service.h"
#include "core/session/company_selection.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

namespace pdv::core {

void ApiService::changePassword(std::string password, std::string newPassword,
                                ApiCallback<bool> done) const {
    Json body = Json::object();
    body["password"] = std::move(password);
    body["new_password"] = std::move(newPassword);
    confirm({.method = HttpMethod::Post,
             .target = "/private/v1/users/change_password",
             .body = std::move(body),
             .success = 201,
             .errorKey = "message"},
            std::move(done));
}

void ApiService::requestPasswordReset(std::string email, ApiCallback<bool> done) const {
    Json body = Json::object();
    body["email"] = std::move(email);
    confirm({.method = HttpMethod::Post,
             .target = "/auth/v1/authentications/forgot_password",
             .body = std::move(body),
             .success = 201,
             .errorKey = "error",
             .failure = FailureForm::ForgetPassword},
            std::move(done));
}

void ApiService::switchCompany(std::int64_t companyId, ApiCallback<bool> done) const {
    Json body = Json::object();
    body["company_id"] = companyId;
    // The store pointer is copied into a local so the callback captures that pointer rather than
    // this.
    SessionStore* session = session_;
    exchange(
        {.method = HttpMethod::Post,
         .target = "/private/v1/users/change_company",
         .body = std::move(body),
         .success = 201},
        [session, companyId, done = std::move(done)](ApiResult<HttpResponse> answer) {
            if (!answer) {
                done(std::unexpected(std::move(answer.error())));
                return;
            }
            // The body is read in form D. A read failure is passed on unchanged, as a transport
            // failure is above.
            ApiResult<Json> json = readAnswerBody(*answer, BodyForm::D);
            if (!json) {
                done(std::unexpected(std::move(json.error())));
                return;
            }
            // Only a string under "content" counts as the token. A number, a map or a missing key
            // ends the call with a parse error that carries the answer's status.
            const Json& token = valueUnder(*json, "content");
            if (!token.is_string()) {
                done(std::unexpected(
                    ApiError::parse("content: expected the token text", answer->status)));
                return;
            }
            // The token is written before the company check, so if that check fails, the session
            // already holds the new token.
            session->write(session_keys::authToken, token);
            // setCompanyId reports false when companyId is absent from the stored company list.
            // That case is turned into an exception error that names the id.
            if (!setCompanyId(*session, companyId)) {
                done(std::unexpected(ApiError::exception("company " + std::to_string(companyId) +
                                                             " is not in the stored company list",
                                                         answer->status)));
                return;
            }
            done(true);
        });
}

} // namespace pdv::core
