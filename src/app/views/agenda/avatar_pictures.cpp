/*
 * Turns avatar addresses into round pixmaps for the calendar views. round first looks in its
 * cache, which is keyed by address, size and ratio. On a miss it takes the full picture from
 * source, clips it into a circle and caches the result. source answers with a picture that has
 * already arrived; otherwise it asks the loader once per address and answers with the default
 * meanwhile. The loader's answer comes back through setPicture, which stores it, drops that
 * address's cached round copies and emits changed so views repaint and call round again.
 */
#include "app/views/agenda/avatar_pictures.h"

#include "app/async/guarded.h"
#include "app/platform/image_loader.h"
#include "app/style/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace pdv::app {

AvatarPictures::AvatarPictures(ImageLoader* loader, QObject* parent)
    : QObject(parent), loader_(loader), defaultPicture_(packagedPicture(defaultResource)) {}

QPixmap AvatarPictures::source(const QString& url) {
    if (url.isEmpty())
        return defaultPicture_;
    if (const auto it = pictures_.constFind(url); it != pictures_.constEnd())
        return *it;
    // requested_ stops a second paint, made before the answer, from starting another load. Nothing
    // ever removes an address from it.
    if (loader_ && !requested_.contains(url)) {
        requested_.insert(url);
        loader_->load(
            url, defaultResource, this,
            guarded(this, [this, url](const QPixmap& picture) { setPicture(url, picture); }));
    }
    return defaultPicture_;
}

void AvatarPictures::setPicture(const QString& url, const QPixmap& picture) {
    // A null answer stores the default, so isLoaded becomes true and the default stays final for
    // that address.
    pictures_.insert(url, picture.isNull() ? defaultPicture_ : picture);
    // Round copies of the default drawn meanwhile give way to the real picture.
    const QString prefix = url + QLatin1Char('\n');
    for (auto it = rounded_.begin(); it != rounded_.end();) {
        if (it.key().startsWith(prefix))
            it = rounded_.erase(it);
        else
            ++it;
    }
    emit changed();
}

QPixmap AvatarPictures::round(const QString& url, int size, qreal devicePixelRatio) {
    const QString key = url + QLatin1Char('\n') + QString::number(size) + QLatin1Char('@') +
                        QString::number(devicePixelRatio);
    if (const auto it = rounded_.constFind(key); it != rounded_.constEnd())
        return *it;
    const QPixmap picture = source(url);
    // Device pixels: size 32 at ratio 1.5 gives 48. qMax keeps a zero size from making an empty
    // pixmap.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap out(pixels, pixels);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, pixels, pixels));
        painter.setClipPath(circle);
        if (!picture.isNull()) {
            // Expanding fills the whole square and centring crops the overflow. A 200x100 picture
            // at 48 becomes 96x48 and is drawn at x = -24.
            const QPixmap scaled = picture.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding,
                                                  Qt::SmoothTransformation);
            painter.drawPixmap((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2,
                               scaled);
        } else {
            painter.fillRect(out.rect(), theme::avatarPlaceholder);
        }
    }
    // Set after painting, so the pixmap is laid out at `size` logical pixels while keeping full
    // resolution.
    out.setDevicePixelRatio(devicePixelRatio);
    // The default shown while a picture is on its way is kept too (under the same key), so a
    // busy week does not round it again at every paint; the picture's arrival drops it.
    rounded_.insert(key, out);
    return out;
}

} // namespace pdv::app
