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

QString& iconFamily() {
    static QString family = QStringLiteral("Material Icons");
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
    const auto roboto = registerFont(QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"));
    registerFont(QStringLiteral(":/assets/fonts/Roboto-Bold.ttf"));
    const auto material = registerFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
    if (!roboto.isEmpty())
        bodyFamily() = roboto;
    if (!material.isEmpty())
        iconFamily() = material;
}

QFont body() {
    QFont font(bodyFamily());
    font.setPointSize(10);
    return font;
}

QFont icons(int pixelSize) {
    QFont font(iconFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace pdv::app::fonts
