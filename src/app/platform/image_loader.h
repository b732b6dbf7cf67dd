#pragma once

#include "core/api/http_client.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace pdv::app {

// Pictures from the network (logos, avatars, products) with an in-memory cache. An empty address,
// a failed request or a body that is not a picture gives the packaged fallback picture instead.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QPixmap&)>;

    explicit ImageLoader(core::HttpClient& http, QObject* parent = nullptr);

    // Calls `done` with the picture at `url`, always after this call has returned (on the next
    // turn when cached or empty, else when it arrives), never once `context` is gone. Requests
    // for an address already on its way share one request.
    void load(const QString& url, const QString& fallbackResource, QObject* context, Done done);

    bool isCached(const QString& url) const { return cache_.contains(url); }

private:
    struct Waiter {
        QPointer<QObject> context;
        QString fallback;
        Done done;
    };
    void finish(const QString& url, const QPixmap& picture);

    core::HttpClient& http_;
    QHash<QString, QPixmap> cache_;
    QHash<QString, std::vector<Waiter>> waiting_;
};

// The packaged picture at a resource path (":/assets/images/...").
QPixmap packagedPicture(const QString& resource);

} // namespace pdv::app
