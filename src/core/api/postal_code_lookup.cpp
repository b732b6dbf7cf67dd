/*
 * Looks up a postal code with a bare GET to the public service. It maps a network failure, a
 * status other than 200, an unreadable body or a non-map body to errors, and maps the "erro" key
 * to an empty result.
 */
#include "core/api/postal_code_lookup.h"

#include "core/api/answer_reading.h"
#include "core/api/url_encoding.h"

namespace pdv::core {

PostalCodeLookup::PostalCodeLookup(HttpClient& http, std::string baseUrl)
    : http_(&http), baseUrl_(std::move(baseUrl)) {}

void PostalCodeLookup::lookup(const std::string& code,
                              ApiCallback<std::optional<Json>> done) const {
    HttpRequest request{.method = HttpMethod::Get,
                        .url = baseUrl_ + "/ws/" + percentEncodeSegment(code) + "/json/"};
    // The callback is moved into the completion handler, which calls it exactly once on every
    // path.
    http_->send(std::move(request), [done = std::move(done)](HttpResult result) {
        if (!result) {
            done(std::unexpected(ApiError::network(std::move(result.error().message))));
            return;
        }
        if (result->status != 200) {
            done(std::unexpected(ApiError::exception("Erro ao buscar CEP", result->status)));
            return;
        }
        // Form U reads the bytes as UTF-8 whatever charset the answer declares.
        ApiResult<Json> body = readAnswerBody(*result, BodyForm::U);
        if (!body) {
            done(std::unexpected(std::move(body.error())));
            return;
        }
        if (!body->is_object()) {
            done(std::unexpected(ApiError::parse("expected a map", result->status)));
            return;
        }
        // The key's mere presence counts, whatever its value, and this is a success with no map
        // rather than an error.
        if (body->contains("erro")) {
            done(std::optional<Json>());
            return;
        }
        done(std::optional<Json>(std::move(*body)));
    });
}

} // namespace pdv::core
