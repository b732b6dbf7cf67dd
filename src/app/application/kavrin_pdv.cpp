#include "app/application/kavrin_pdv.h"

#include "app/application/main_window.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/navigator.h"
#include "app/platform/connectivity.h"
#include "app/platform/image_loader.h"
#include "app/style/fonts.h"
#include "app/style/theme.h"
#include "app/views/login/login_page.h"
#include "core/api/api_service.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace pdv::app {

void configureApplication(QApplication& app) {
    QCoreApplication::setOrganizationName(QStringLiteral("Kavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Kavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVRIN_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kavrin"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    theme::apply(app);
}

QWidget* AppPages::build(const QString& route, AppContext& context) {
    if (route == initialRoute)
        return new LoginPage(context);
    return nullptr;
}

struct KavrinPDV::Services {
    core::ApiService api;
    ControllerRegistry controllers;
    ImageLoader images;
    ConnectivityWatcher connectivity;

    Services(core::HttpClient& http, core::SessionStore& session, std::string backendUrl)
        : api(http, session, std::move(backendUrl)), images(http) {}
};

KavrinPDV::KavrinPDV(core::HttpClient& http, core::SessionStore& session, std::string backendUrl,
                     QString version)
    : services_(std::make_unique<Services>(http, session, std::move(backendUrl))),
      window_(new MainWindow) {
    fonts::loadBundled(); // also registers the resources (pictures) the screens load
    auto* navigator = new Navigator(window_, window_->pages());
    context_.reset(new AppContext{session, http, services_->api, *navigator, services_->controllers,
                                  services_->images, services_->connectivity, std::move(version)});
}

KavrinPDV::~KavrinPDV() {
    delete window_; // pages and dialogs go before the services they use
}

void KavrinPDV::show() {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const auto available = screen->availableGeometry();
        const QSize size = QSize(1280, 800).boundedTo(available.size());
        window_->resize(size);
        window_->move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    context_->navigator.replaceAll(AppPages::build(AppPages::initialRoute, *context_));
    window_->show();
}

} // namespace pdv::app
