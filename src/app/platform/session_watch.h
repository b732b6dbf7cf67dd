#pragma once

#include "core/api/http_client.h"

#include <QObject>

namespace pdv::app {

// The backend's client as the program uses it: every request goes through to the real client,
// and an answer that ends the session (401 to a signed call, core::endsSession) is told with
// sessionEnded() once the caller has had it, so the sign-in opens over what the caller showed.
class SessionWatchingHttpClient : public QObject, public core::HttpClient {
    Q_OBJECT
public:
    explicit SessionWatchingHttpClient(core::HttpClient& inner, QObject* parent = nullptr);

    void send(core::HttpRequest request, core::HttpCallback done) override;

signals:
    void sessionEnded();

private:
    core::HttpClient& inner_;
};

} // namespace pdv::app
