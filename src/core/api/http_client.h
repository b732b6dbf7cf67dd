#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pdv::core {

enum class HttpMethod { Get, Post, Put, Delete };

const char* methodName(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    // Sent only for POST and PUT.
    std::optional<std::string> body;
};

// Room an HTTP client keeps after a body's last byte: the reader of large answers looks up to 64
// bytes past the end, and a body that already has the room is read where it lies, not copied.
inline constexpr std::size_t bodySpareRoom = 64;

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    // The raw body bytes, undecoded (with `bodySpareRoom` spare capacity when the client keeps it).
    std::string body;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

// Whether a request that got no answer may have reached the server.
enum class Delivery {
    // No connection was made (refused, unknown host, failed TLS handshake, a URL that cannot be
    // fetched): nothing of the request reached the server.
    NotSent,
    // A connection was made: the server may have received and handled the request (a connection
    // closed before the answer, a silent server given up on, a body cut short).
    Unknown,
};

// The request never got an answer: no route, refused connection, TLS failure, ...
struct NetworkFailure {
    std::string message;
    Delivery delivery = Delivery::Unknown;
};

using HttpResult = std::expected<HttpResponse, NetworkFailure>;
using HttpCallback = std::function<void(HttpResult)>;

// The one way out to the network. The application gives an asynchronous Qt implementation whose
// callbacks run on the user-interface thread; tests give a recording fake.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, HttpCallback done) = 0;
};

} // namespace pdv::core
