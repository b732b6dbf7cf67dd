#pragma once

#include "core/api/http_client.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <chrono>
#include <map>

class QNetworkReply;

namespace pdv::app {

// The program's HttpClient: one QNetworkAccessManager; callbacks run on the thread that owns the
// client (the user-interface thread), each exactly once, after send() has returned.
//
// - Headers are sent as given (two of the same name are joined with ", "); no cookies are stored
//   or added. POST and PUT send the body bytes as they are; GET and DELETE send none.
// - Any HTTP status is an answer (HttpResponse), 4xx and 5xx included; its body is the raw bytes.
// - No answer (refused connection, unknown host, TLS failure, time-out, a cut-off body) is a
//   NetworkFailure with Qt's error text, and whether the request may have reached the server
//   (Delivery::NotSent only when no connection was made: refused, unknown host, failed TLS
//   handshake, a URL that is not fetched). A transfer that stays silent for the transfer timeout
//   (30 seconds unless set) is given up, so no request waits for ever. Certificates are always
//   checked; TLS errors are never ignored.
// - Only http and https URLs are fetched. Redirects are followed only within the same origin, so
//   the Authorization header never travels to another host.
// - Destroying the client aborts the requests still in flight; their callbacks are not called.
class QtHttpClient : public QObject, public core::HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);
    ~QtHttpClient() override;

    void send(core::HttpRequest request, core::HttpCallback done) override;

    static constexpr std::chrono::seconds defaultTransferTimeout{30};

    // Gives up on a transfer that has been silent for this long.
    void setTransferTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds transferTimeout() const;

    std::size_t inFlight() const { return inFlight_.size(); }

private:
    void finish(QNetworkReply* reply);
    void failLater(std::string message, core::HttpCallback done);

    QNetworkAccessManager manager_;
    std::map<QNetworkReply*, core::HttpCallback> inFlight_;
};

} // namespace pdv::app
