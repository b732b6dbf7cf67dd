/*
 * Wraps another client: each request passes through, and each answer is checked with
 * core::endsSession before sessionEnded is raised.
 */
#include "app/platform/session_watch.h"

#include "core/api/session_end.h"

#include <QPointer>

namespace pdv::app {

SessionWatchingHttpClient::SessionWatchingHttpClient(core::HttpClient& inner, QObject* parent)
    : QObject(parent), inner_(inner) {}

void SessionWatchingHttpClient::send(core::HttpRequest request, core::HttpCallback done) {
    // What the rule reads: the address and the headers (not the body).
    core::HttpRequest sent{
        .method = request.method, .url = request.url, .headers = request.headers};
    inner_.send(std::move(request),
                [self = QPointer<SessionWatchingHttpClient>(this), sent = std::move(sent),
                 done = std::move(done)](core::HttpResult result) {
                    const bool ended = result && core::endsSession(sent, *result);
                    // The caller's callback runs first. The QPointer check then skips the signal
                    // if this client was destroyed in the meantime, even by that callback.
                    done(std::move(result));
                    if (ended && self)
                        emit self->sessionEnded();
                });
}

} // namespace pdv::app
