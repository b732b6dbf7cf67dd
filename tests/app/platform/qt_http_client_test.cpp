/*
 * Drives QtHttpClient against real local servers (the loopback server, a raw QTcpServer, or a port
 * that refuses connections) and checks what reaches the wire and what the callback receives. Most
 * tests go through exchange(). It sends, spins the Qt event loop until the callback fires, then
 * waits a little longer so that a duplicate call would be caught. It also checks that the callback
 * ran exactly once, after send() returned, on the application's main thread. Failures come back as
 * the error side of HttpResult, carrying a message and a Delivery value that says whether the
 * request can have reached a server. The remaining tests cover timeouts, destruction with requests
 * pending, callbacks that re-enter the client, and TLS trust.
 */
#include "app/platform/qt_http_client.h"
#include "loopback_server.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace pdv::core;
using pdv::app::QtHttpClient;
using pdv::test::Canned;
using pdv::test::LoopbackServer;

namespace {

// Upper bound in milliseconds for each wait on the event loop. qWaitFor returns as soon as its
// condition holds, so the large value only costs time when a test is already failing.
constexpr int generousMs = 20000;

// What a callback saw: how often it ran, the result, and whether it ran on the UI thread.
struct Outcome {
    int calls = 0;
    // Starts true and is and-ed with every call's check, so a single call off the main thread
    // leaves it false.
    bool onUiThread = true;
    // Holds the last result delivered; it stays empty when the callback never ran.
    std::optional<HttpResult> result;
};

// The returned callback shares ownership of the outcome, so the outcome can still be read after
// the client, and with it the callback, are gone.
HttpCallback recordInto(std::shared_ptr<Outcome> outcome) {
    return [outcome](HttpResult result) {
        ++outcome->calls;
        outcome->onUiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        outcome->result = std::move(result);
    };
}

// Sends and waits for the callback; then lets the event loop run a little more, so that a second
// call would show.
HttpResult exchange(QtHttpClient& client, HttpRequest request) {
    auto outcome = std::make_shared<Outcome>();
    client.send(std::move(request), recordInto(outcome));
    // Checked right after send() returns: a client that answered synchronously would already have
    // raised the count here.
    EXPECT_EQ(outcome->calls, 0) << "the callback ran inside send()";
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome->calls > 0; }, generousMs));
    // Fifty more milliseconds of event processing, so that a second, duplicate delivery would be
    // counted before the next check.
    QTest::qWait(50);
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->onUiThread);
    // On timeout the caller still gets an error value rather than an empty optional, so tests can
    // go on to read result.error().
    if (!outcome->result) {
        return std::unexpected(NetworkFailure{"no answer in time"});
    }
    return *outcome->result;
}

// A GET with no headers and no body (std::nullopt rather than an empty string).
HttpRequest get(std::string url) {
    return {HttpMethod::Get, std::move(url), {}, std::nullopt};
}

// Non-ASCII UTF-8, an embedded NUL and the bytes 0xFF and 0x01, so that any text handling of the
// body would change it; the literal also adds its own terminating NUL.
constexpr char binaryBytes[] = "{\"name\":\"Servi\xC3\xA7o\"}\0\xFF\x01";
// sizeof counts the literal's terminator, hence the minus one. Building from pointer and length
// keeps the inner NUL, where a C-string constructor would stop at it.
const std::string binaryBody(binaryBytes, sizeof binaryBytes - 1); // every byte, NUL included

TEST(QtHttpClient, SendsHeadersAndBodyAsGiven) {
    LoopbackServer server;
    server.respond("/sales", {201, "application/json", "{}"});
    QtHttpClient client;
    // The headers include a literal "null" value, an Authorization value with a colon and spaces,
    // and one name given in two letter cases.
    const HttpHeaders headers = {{"Content-Type", "application/json"},
                                 {"X-Origin", "PDV_DESKTOP"},
                                 {"X-Company-Id", "null"},
                                 {"Authorization", "eyJhbGciOi.J9:x y"},
                                 {"X-Repeated", "a"},
                                 {"x-repeated", "b"}};
    // carriesBody says whether the server should see the body; the client is handed the same body
    // for every method.
    struct Case {
        HttpMethod method;
        const char* name;
        bool carriesBody;
    };
    for (const Case c :
         {Case{HttpMethod::Post, "POST", true}, Case{HttpMethod::Put, "PUT", true},
          Case{HttpMethod::Get, "GET", false}, Case{HttpMethod::Delete, "DELETE", false}}) {
        const auto before = server.requests().size();
        const HttpResult result =
            exchange(client, {c.method, server.url("/sales?id=7&q=a%20b"), headers, binaryBody});
        ASSERT_TRUE(result.has_value()) << c.name;
        ASSERT_EQ(server.requests().size(), before + 1);
        const auto seen = server.requests().back();
        EXPECT_EQ(seen.method, c.name);
        // path excludes the query string; the exact target, query included, is checked in the next
        // test.
        EXPECT_EQ(seen.path, "/sales");
        EXPECT_EQ(seen.header("X-Origin"), "PDV_DESKTOP");
        EXPECT_EQ(seen.header("X-Company-Id"), "null");
        EXPECT_EQ(seen.header("Authorization"), "eyJhbGciOi.J9:x y");
        // The two differently cased names arrive as one header with both values joined in order:
        // "a, b".
        EXPECT_EQ(seen.header("X-Repeated"), "a, b");
        EXPECT_EQ(seen.header("Content-Type"), "application/json");
        // GET and DELETE arrive with an empty body although one was given; POST and PUT carry
        // every byte.
        EXPECT_EQ(seen.body, c.carriesBody ? binaryBody : "") << c.name;
    }
}

TEST(QtHttpClient, SendsTheEncodedUrlUnchanged) {
    LoopbackServer server;
    QtHttpClient client;
    // Each target is already percent-encoded, including an encoded slash, question mark, ampersand
    // and plus. The raw request target must match byte for byte, so the client may neither decode
    // nor re-encode it.
    for (const std::string target :
         {"/customers?search=Jo%C3%A3o%20%26%20Maria&page=1", "/products/a%2Fb%3Fc/stock",
          "/sales?start=2024-03-05%2000%3A00%3A00.000&x=%2B1"}) {
        // No answer is set up, so the server replies 404; that still counts as a successful
        // result, because any HTTP status is an answer.
        ASSERT_TRUE(exchange(client, get(server.url(target))).has_value()) << target;
        EXPECT_EQ(server.requests().back().target, target);
    }
}

TEST(QtHttpClient, StoresNoCookies) {
    LoopbackServer server;
    server.respond("/login", {200, "application/json", "{}", {{"Set-Cookie", "sid=abc; Path=/"}}});
    QtHttpClient client;
    ASSERT_TRUE(exchange(client, get(server.url("/login"))).has_value());
    ASSERT_TRUE(exchange(client, get(server.url("/login"))).has_value());
    // The first answer set a cookie; the second request must not send it back.
    EXPECT_FALSE(server.requests().back().has("Cookie"));
}

// Bodies are handed over as undecoded bytes whatever charset the Content-Type declares or leaves
// out, and the header can be read under a lower-case name.
TEST(QtHttpClient, BodiesReachTheCallbackAsRawBytesWithTheirContentType) {
    const std::string utf8 = "{\"name\":\"Jos\xC3\xA9 Concei\xC3\xA7\xC3\xA3o\"}";
    // The same characters stored one byte each, which is not valid UTF-8, so any decoding or
    // re-encoding would change the bytes.
    const std::string latin1 = "{\"name\":\"Jos\xE9 Concei\xE7\xE3o\"}";
    struct Case {
        const char* path;
        const char* contentType;
        std::string body;
    };
    const Case cases[] = {
        {"/utf8-declared", "application/json; charset=utf-8", utf8},
        {"/utf8-undeclared", "application/json", utf8},
        {"/latin1-declared", "application/json; charset=ISO-8859-1", latin1},
        {"/latin1-undeclared", "application/json", latin1},
        {"/text-latin1", "text/plain; charset=iso-8859-1", latin1},
    };
    LoopbackServer server;
    for (const auto& c : cases) {
        server.respond(c.path, {200, c.contentType, c.body});
    }
    QtHttpClient client;
    for (const auto& c : cases) {
        const HttpResult result = exchange(client, get(server.url(c.path)));
        ASSERT_TRUE(result.has_value()) << c.path;
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.body) << c.path;
        EXPECT_EQ(result->header("content-type"), c.contentType) << c.path;
    }
}

// A body of many network reads, with every byte value, reaches the callback whole and with room
// for the JSON reader's padding after it (so the reader takes it over without a copy).
TEST(QtHttpClient, ALargeBodyArrivesWholeWithRoomForTheReader) {
    // Just over 3 MiB with an odd length, so the body spans many network reads and does not end on
    // a power-of-two boundary.
    std::string body(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Cycles through every byte value and shifts the pattern every 4096 bytes, so a dropped or
        // repeated chunk changes the content. For example, i = 1 gives 131, and i = 4096 gives
        // (536576 + 1) % 256 = 1.
        body[i] = char((i * 131 + i / 4096) % 256);
    }
    LoopbackServer server;
    server.respond("/large", {200, "application/json", body});
    QtHttpClient client;
    std::optional<HttpResult> result;
    std::size_t capacity = 0;
    // Uses its own callback instead of exchange() so the body's capacity is read inside the
    // callback, before the string is moved out.
    client.send(get(server.url("/large")), [&](HttpResult answer) {
        capacity = answer ? answer->body.capacity() : 0;
        result = std::move(answer);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, generousMs));
    ASSERT_TRUE(result->has_value());
    ASSERT_EQ((*result)->body.size(), body.size());
    // EXPECT_TRUE on == prints no values on failure, whereas EXPECT_EQ would print both 3 MiB
    // strings.
    EXPECT_TRUE((*result)->body == body);
    // bodySpareRoom comes from the client's header; capacity of at least size plus that room is
    // what lets the JSON reader use the buffer in place.
    EXPECT_GE(capacity, body.size() + bodySpareRoom);
}

// Every status, including 4xx and 5xx with or without a body, must give a success value carrying
// that status and the body unchanged, for both GET and POST.
TEST(QtHttpClient, EveryHttpStatusIsAnAnswer) {
    struct Case {
        int status;
        std::string body;
        httplib::Headers headers;
    };
    const Case cases[] = {
        {201, "{\"content\":1}", {}},
        {204, "", {}},
        {400, "{\"messages\":[\"inv\xC3\xA1lido\"]}", {}},
        {401, "{\"messages\":\"token\"}", {{"WWW-Authenticate", "Basic realm=\"pdv\""}}},
        {404, "{\"messages\":null}", {}},
        {418, "teapot", {}},
        {422, "{\"error\":\"x\"}", {}},
        {500, "<html>oops</html>", {}},
        {503, "", {}},
    };
    LoopbackServer server;
    for (const auto& c : cases) {
        server.respond("/s" + std::to_string(c.status),
                       {c.status, c.body.empty() ? "" : "application/json", c.body, c.headers});
    }
    QtHttpClient client;
    const HttpHeaders json = {{"Content-Type", "application/json"}};
    for (const auto& c : cases) {
        for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post}) {
            const HttpResult result =
                exchange(client, {method, server.url("/s" + std::to_string(c.status)), json, "{}"});
            // result.error() is only evaluated when the assertion fails, that is, when the result
            // holds an error.
            ASSERT_TRUE(result.has_value()) << c.status << ": " << result.error().message;
            EXPECT_EQ(result->status, c.status);
            EXPECT_EQ(result->body, c.body) << c.status;
        }
    }
}

TEST(QtHttpClient, RefusedConnectionIsANetworkFailure) {
    // A port held by a socket that is bound and does not listen: connections to it are refused,
    // and no other process can take it while the test runs.
    QTcpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    // localPort() returns the number the system picked for port 0.
    const int closedPort = holder.localPort();
    QtHttpClient client;
    const HttpResult result =
        exchange(client, {HttpMethod::Post,
                          "http://127.0.0.1:" + std::to_string(closedPort) + "/x",
                          {{"Content-Type", "application/json"}},
                          "{}"});
    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().message.find("refused"), std::string::npos) << result.error().message;
    // NotSent says the request cannot have reached any server, as opposed to the Unknown expected
    // when the connection was made.
    EXPECT_EQ(result.error().delivery, Delivery::NotSent) << "nothing reached a server";
}

TEST(QtHttpClient, BodyCutShortIsANetworkFailure) {
    // A server that promises 100 bytes, sends 5 and hangs up.
    QTcpServer liar;
    ASSERT_TRUE(liar.listen(QHostAddress::LocalHost));
    QObject::connect(&liar, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = liar.nextPendingConnection();
        // The reply is written only after the request has been read, so the server did have the
        // request; that is why the failure below must be Delivery::Unknown.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100\r\n\r\n{\"con");
            socket->flush();
            socket->disconnectFromHost();
        });
    });
    QtHttpClient client;
    const HttpResult result =
        exchange(client, get("http://127.0.0.1:" + std::to_string(liar.serverPort()) + "/x"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().delivery, Delivery::Unknown) << "the server had the request";
}

TEST(QtHttpClient, OnlyWellFormedHttpUrlsAreFetched) {
    QtHttpClient client;
    // None of these is a well-formed http or https URL: other schemes, no host, empty, or not a
    // URL at all. Each must still end as an error delivered through the callback after send()
    // returns.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", "", "http://",
                            "data:text/plain,hello"}) {
        const HttpResult result = exchange(client, get(url));
        EXPECT_FALSE(result.has_value()) << url;
    }
}

// The two servers listen on different ports and are therefore different origins. The same-origin
// redirect is followed and yields the new path's body.
TEST(QtHttpClient, RedirectsStayWithinTheOrigin) {
    LoopbackServer elsewhere;
    elsewhere.respond("/steal", {200, "application/json", "{\"stolen\":true}"});
    LoopbackServer server;
    server.respond("/old", {302, "", "", {{"Location", server.url("/new")}}});
    server.respond("/new", {200, "application/json", "{\"moved\":true}"});
    server.respond("/away", {302, "", "", {{"Location", elsewhere.url("/steal")}}});
    QtHttpClient client;
    const HttpHeaders token = {{"Authorization", "secret-token"}};

    const HttpResult same = exchange(client, {HttpMethod::Get, server.url("/old"), token, {}});
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->body, "{\"moved\":true}");

    const HttpResult other = exchange(client, {HttpMethod::Get, server.url("/away"), token, {}});
    // The cross-origin redirect may end as an error or as a non-200 status. Either way the other
    // server must see no request, so the Authorization header never reaches it.
    EXPECT_FALSE(other.has_value() && other->status == 200);
    EXPECT_TRUE(elsewhere.requests().empty());
}

// Only the default value is read here; an actual timeout is exercised in the next test with a
// short limit.
TEST(QtHttpClient, GivesUpASilentTransferAfterThirtySecondsUnlessToldOtherwise) {
    QtHttpClient client;
    EXPECT_EQ(client.transferTimeout(), std::chrono::seconds(30));
}

TEST(QtHttpClient, SilentTransferTimesOutWhenAsked) {
    LoopbackServer server;
    // held is true, so the server records the request and then waits for release(); the client
    // receives no bytes at all.
    server.respond("/slow", {200, "application/json", "{}", {}, true});
    QtHttpClient client;
    client.setTransferTimeout(std::chrono::milliseconds(300));
    const HttpResult result = exchange(client, get(server.url("/slow")));
    EXPECT_FALSE(result.has_value());
    // Frees the held handler, which would otherwise keep waiting after the checks.
    server.release();
}

TEST(QtHttpClient, DestroyedWithRequestsInFlightCallsNothing) {
    LoopbackServer server;
    server.respond("/slow", {200, "application/json", "{}", {}, true});
    auto outcome = std::make_shared<Outcome>();
    {
        QtHttpClient client;
        client.send(get(server.url("/slow")), recordInto(outcome));
        client.send(get(server.url("/slow")), recordInto(outcome));
        // Waits until both requests have reached the server, so they are in flight, not queued,
        // when the client is destroyed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, generousMs));
        EXPECT_EQ(client.inFlight(), 2u);
    }
    // The answers are let go only after the client is gone; 200 ms of event processing then gives
    // any stray callback the chance to run.
    server.release();
    QTest::qWait(200);
    EXPECT_EQ(outcome->calls, 0);
}

TEST(QtHttpClient, CallbackMayDestroyTheClient) {
    LoopbackServer server;
    server.respond("/ok", {200, "application/json", "{}"});
    auto client = std::make_unique<QtHttpClient>();
    int calls = 0;
    client->send(get(server.url("/ok")), [&](HttpResult result) {
        ++calls;
        EXPECT_TRUE(result.has_value());
        // Destroys the client from inside its own callback. The test needs no crash, no second
        // call, and the unique_ptr left null.
        client.reset();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, generousMs));
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client, nullptr);
}

TEST(QtHttpClient, CallbackMaySendTheNextRequest) {
    LoopbackServer server;
    server.respond("/first", {200, "application/json", "1"});
    server.respond("/second", {200, "application/json", "2"});
    QtHttpClient client;
    std::vector<std::string> bodies;
    client.send(get(server.url("/first")), [&](HttpResult first) {
        bodies.push_back(first ? first->body : "failed");
        // Sends from within the first callback; the bodies must arrive in order and inFlight()
        // must be back to 0 afterwards.
        client.send(get(server.url("/second")),
                    [&](HttpResult second) { bodies.push_back(second ? second->body : "failed"); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bodies.size() == 2; }, generousMs));
    QTest::qWait(50);
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(client.inFlight(), 0u);
}

// A self-signed certificate for 127.0.0.1, made with the openssl command-line tool.
struct SelfSigned {
    // Removed together with the object, taking the certificate and key with it.
    QTemporaryDir dir;
    std::string certificate;
    std::string key;
    bool made = false;

    SelfSigned() {
        certificate = dir.filePath("cert.pem").toStdString();
        key = dir.filePath("key.pem").toStdString();
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                  QString::fromStdString(key), "-out",
                                  QString::fromStdString(certificate), "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // Waits at most 60 s. made stays false if openssl is missing, times out or exits non-zero,
        // and the test then stops at its first assertion.
        made = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    }
};

TEST(QtHttpClient, UntrustedCertificateIsRefusedAsANetworkFailure) {
    SelfSigned tls;
    ASSERT_TRUE(tls.made);
    LoopbackServer server(tls.certificate, tls.key);
    server.respond("/secure", {200, "application/json", "{\"ok\":true}"});
    {
        QtHttpClient client;
        const HttpResult result =
            exchange(client, {HttpMethod::Post,
                              server.url("/secure"),
                              {{"Content-Type", "application/json"}, {"Authorization", "t"}},
                              "{}"});
        ASSERT_FALSE(result.has_value());
        EXPECT_FALSE(result.error().message.empty());
        // The server must have recorded nothing: the TLS handshake failed before any HTTP was
        // sent.
        EXPECT_TRUE(server.requests().empty()) << "the request went out over untrusted TLS";
    }
    // The same server is reached once its certificate is trusted: the refusal above was the
    // certificate check, not a broken server.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificates(QString::fromStdString(tls.certificate));
    // Adds the self-signed certificate as a trusted CA to the process-wide default TLS
    // configuration.
    QSslConfiguration::setDefaultConfiguration(trusting);
    {
        QtHttpClient client;
        const HttpResult result = exchange(client, get(server.url("/secure")));
        // Restored right after the exchange and before any assertion, so a failed assertion cannot
        // leave later tests trusting this certificate.
        QSslConfiguration::setDefaultConfiguration(original);
        ASSERT_TRUE(result.has_value()) << result.error().message;
        EXPECT_EQ(result->body, "{\"ok\":true}");
    }
}

} // namespace
