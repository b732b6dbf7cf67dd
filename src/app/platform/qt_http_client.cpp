#include "app/platform/qt_http_client.h"

#include "core/log.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <exception>

namespace pdv::app {

namespace {

QByteArray bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string text(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Errors of the transfer itself (1..99): when one of them is set, no complete answer arrived,
// even if a status line did. Errors above 99 only restate an HTTP status that did arrive.
bool transferFailed(QNetworkReply::NetworkError error) {
    return error >= QNetworkReply::ConnectionRefusedError &&
           error <= QNetworkReply::UnknownNetworkError;
}

// Failures that happen before any byte of the request can reach the server: no connection was
// made. Every other failure may come after the server received the request.
core::Delivery deliveryOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
        return core::Delivery::NotSent;
    default:
        return core::Delivery::Unknown;
    }
}

QNetworkRequest toNetworkRequest(const QUrl& url, const core::HttpHeaders& headers) {
    QNetworkRequest request(url);
    // Qt keeps one value per header name: repeated names are joined as HTTP allows.
    QList<QPair<QByteArray, QByteArray>> joined;
    for (const auto& [name, value] : headers) {
        const QByteArray key = bytes(name);
        auto existing = std::find_if(joined.begin(), joined.end(), [&](const auto& header) {
            return header.first.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (existing == joined.end()) {
            joined.append({key, bytes(value)});
        } else {
            existing->second += ", " + bytes(value);
        }
    }
    for (const auto& [name, value] : joined) {
        request.setRawHeader(name, value);
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return request;
}

void run(const core::HttpCallback& done, core::HttpResult result) {
    try {
        done(std::move(result));
    } catch (const std::exception& e) {
        core::logLine("http", std::string("a response handler failed: ") + e.what());
    }
}

} // namespace

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent) {
    setTransferTimeout(defaultTransferTimeout);
}

QtHttpClient::~QtHttpClient() {
    auto pending = std::move(inFlight_);
    inFlight_.clear();
    for (auto& entry : pending) {
        QNetworkReply* reply = entry.first;
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void QtHttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
    manager_.setTransferTimeout(int(timeout.count()));
}

std::chrono::milliseconds QtHttpClient::transferTimeout() const {
    return std::chrono::milliseconds(manager_.transferTimeout());
}

void QtHttpClient::failLater(std::string message, core::HttpCallback done) {
    QTimer::singleShot(0, this, [message = std::move(message), done = std::move(done)] {
        run(done, std::unexpected(core::NetworkFailure{message, core::Delivery::NotSent}));
    });
}

void QtHttpClient::send(core::HttpRequest request, core::HttpCallback done) {
    const QUrl url = QUrl::fromEncoded(bytes(request.url));
    if (!url.isValid() || url.host().isEmpty()) {
        failLater("Invalid URL: " + request.url, std::move(done));
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https") {
        failLater("Unsupported URL scheme: " + scheme.toStdString(), std::move(done));
        return;
    }
    const QNetworkRequest networkRequest = toNetworkRequest(url, request.headers);
    const QByteArray body = bytes(request.body.value_or(std::string()));
    QNetworkReply* reply = nullptr;
    switch (request.method) {
    case core::HttpMethod::Get:
        reply = manager_.get(networkRequest);
        break;
    case core::HttpMethod::Delete:
        reply = manager_.deleteResource(networkRequest);
        break;
    case core::HttpMethod::Post:
        reply = manager_.post(networkRequest, body);
        break;
    case core::HttpMethod::Put:
        reply = manager_.put(networkRequest, body);
        break;
    }
    inFlight_.emplace(reply, std::move(done));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void QtHttpClient::finish(QNetworkReply* reply) {
    const auto it = inFlight_.find(reply);
    if (it == inFlight_.end()) {
        return;
    }
    core::HttpCallback done = std::move(it->second);
    inFlight_.erase(it);
    reply->deleteLater();

    // Everything is read from the reply before the callback runs: the callback may destroy this
    // client, and with it the reply.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() <= 0 || transferFailed(reply->error())) {
        run(done, std::unexpected(core::NetworkFailure{reply->errorString().toStdString(),
                                                       deliveryOf(reply->error())}));
        return;
    }
    core::HttpResponse response;
    response.status = status.toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        response.headers.emplace_back(text(name), text(value));
    }
    // Read straight from the reply's buffer into the body, with room for the JSON reader's padding
    // after it: a large answer is never held twice on its way to the reader. A compressed answer
    // tells only part of its size at a time; the body grows as it is read.
    std::string& body = response.body;
    for (qint64 available = reply->bytesAvailable(); available > 0;
         available = reply->bytesAvailable()) {
        const std::size_t at = body.size();
        body.reserve(at + std::size_t(available) + core::bodySpareRoom);
        body.resize(at + std::size_t(available));
        const qint64 read = reply->read(body.data() + at, available);
        body.resize(at + std::size_t(std::max<qint64>(read, 0)));
        if (read <= 0) {
            break;
        }
    }
    body.reserve(body.size() + core::bodySpareRoom);
    run(done, std::move(response));
}

} // namespace pdv::app
