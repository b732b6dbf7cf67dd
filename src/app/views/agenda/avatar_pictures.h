#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

namespace pdv::app {

class ImageLoader;

// The professionals' avatars as the calendar draws them: round, at a given size, from the image
// loader (`context.images`), with the packaged default avatar for an empty address, a failed
// load, and while a picture is on its way. Each address is asked for once; `changed` tells the
// views to paint again when a picture arrives. Round copies are kept per size, so painting a busy
// week scales nothing.
class AvatarPictures : public QObject {
    Q_OBJECT
public:
    static inline const QString defaultResource =
        QStringLiteral(":/assets/images/avatar-default.jpg");

    // Without a loader only pictures given with `setPicture` (and the default) are drawn.
    explicit AvatarPictures(ImageLoader* loader, QObject* parent = nullptr);

    // The round picture of `url` (empty: the default), `size` pixels wide, for a screen of
    // `devicePixelRatio`. Starts loading it the first time.
    QPixmap round(const QString& url, int size, qreal devicePixelRatio);
    // True once the picture of `url` arrived (a failure counts: the default is then final).
    bool isLoaded(const QString& url) const { return pictures_.contains(url); }

    void setPicture(const QString& url, const QPixmap& picture);

signals:
    void changed();

private:
    QPixmap source(const QString& url);

    ImageLoader* loader_;
    QPixmap defaultPicture_;
    QHash<QString, QPixmap> pictures_;
    QSet<QString> requested_;
    QHash<QString, QPixmap> rounded_; // by url, size and ratio
};

} // namespace pdv::app
