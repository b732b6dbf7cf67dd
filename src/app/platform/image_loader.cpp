#include "app/platform/image_loader.h"

#include "core/log.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

namespace pdv::app {

QPixmap packagedPicture(const QString& resource) {
    // The format comes from the name, and content sniffing is off: sniffing would load every
    // image plugin of the system to ask each whether it reads the file.
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

ImageLoader::ImageLoader(core::HttpClient& http, QObject* parent) : QObject(parent), http_(http) {}

void ImageLoader::load(const QString& url, const QString& fallbackResource, QObject* context,
                       Done done) {
    // Like every answer, a picture at hand arrives on a later turn, never inside this call.
    if (url.trimmed().isEmpty()) {
        QTimer::singleShot(0, context ? context : this, [done = std::move(done), fallbackResource] {
            done(packagedPicture(fallbackResource));
        });
        return;
    }
    if (const auto it = cache_.constFind(url); it != cache_.constEnd()) {
        QTimer::singleShot(0, context ? context : this,
                           [done = std::move(done), picture = *it] { done(picture); });
        return;
    }
    auto& waiters = waiting_[url];
    waiters.push_back({context, fallbackResource, std::move(done)});
    if (waiters.size() > 1)
        return; // already on its way

    QPointer<ImageLoader> self(this);
    http_.send({.method = core::HttpMethod::Get, .url = url.toStdString()},
               [self, url](core::HttpResult result) {
                   if (!self)
                       return;
                   QPixmap picture;
                   if (result && result->status >= 200 && result->status < 300) {
                       const auto& body = result->body;
                       picture.loadFromData(reinterpret_cast<const uchar*>(body.data()),
                                            static_cast<uint>(body.size()));
                   }
                   if (picture.isNull())
                       core::logLine("images", "picture not loaded: " + url.toStdString());
                   self->finish(url, picture);
               });
}

void ImageLoader::finish(const QString& url, const QPixmap& picture) {
    if (!picture.isNull())
        cache_.insert(url, picture);
    auto waiters = waiting_.take(url);
    for (auto& waiter : waiters) {
        if (!waiter.context)
            continue;
        waiter.done(picture.isNull() ? packagedPicture(waiter.fallback) : picture);
    }
}

} // namespace pdv::app
