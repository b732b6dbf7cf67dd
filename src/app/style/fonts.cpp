#include "app/style/fonts.h"

#include <QFontDatabase>
#include <QStringList>

// Resources of a static library are registered explicitly, outside any namespace.
static void initAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace pdv::app::fonts {

namespace {

QString& bodyFamily() {
    static QString family = QStringLiteral("Roboto");
    return family;
}

QString registerFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const auto families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

void loadBundled() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    initAppResources();
    // A system that has Roboto draws with its own copy: registering the packaged one as well
    // would cost half a megabyte read and parsed at every start for the same letters.
    // families() is a plain list; hasFamily() would also resolve the system's font aliases,
    // which costs more than the rest of the first paint's font work.
    if (!QFontDatabase::families().contains(bodyFamily(), Qt::CaseInsensitive)) {
        const auto roboto = registerFont(QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"));
        registerFont(QStringLiteral(":/assets/fonts/Roboto-Bold.ttf"));
        if (!roboto.isEmpty())
            bodyFamily() = roboto;
    }
}

QFont body() {
    QFont font(bodyFamily());
    font.setPointSize(10);
    return font;
}

} // namespace pdv::app::fonts
