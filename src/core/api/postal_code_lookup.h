#pragma once

#include "core/api/api_service.h"
#include "core/api/http_client.h"
#include "core/json.h"

#include <optional>
#include <string>

namespace pdv::core {

// The postal-code lookup of the public postal-code service: GET base URL + "/ws/" + code +
// "/json/", without the backend's headers.
class PostalCodeLookup {
public:
    PostalCodeLookup(HttpClient& http, std::string baseUrl);

    // The service's answer as a map; nothing (an empty optional) when the service reports that
    // the code does not exist (the key "erro"). A status other than 200 fails with the Exception
    // "Erro ao buscar CEP"; a body that is not a JSON map fails with a parse error. The code goes
    // into the path as one percent-encoded segment (percentEncodeSegment).
    void lookup(const std::string& code, ApiCallback<std::optional<Json>> done) const;

private:
    HttpClient* http_;
    std::string baseUrl_;
};

} // namespace pdv::core
