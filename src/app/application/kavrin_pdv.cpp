#include "app/application/kavrin_pdv.h"

#include "app/application/main_window.h"
#include "app/application/working_screens.h"
#include "app/async/blocking_worker.h"
#include "app/async/request_gate.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/payment_controller.h"
#include "app/controllers/session_renewal_controller.h"
#include "app/navigation/navigator.h"
#include "app/platform/connectivity.h"
#include "app/platform/image_loader.h"
#include "app/platform/session_watch.h"
#include "app/style/fonts.h"
#include "app/style/theme.h"
#include "app/views/payment/completion/completion_dialogs.h"
#include "app/views/shell/forget_password_page.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/views/shell/session_renewal_dialogs.h"
#include "app/views/shell/shell_screens.h"
#include "core/api/api_service.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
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

QWidget* AppPages::build(const Route& route, AppContext& context, QWidget* parent) {
    switch (route.page) {
    case Route::Page::SignIn:
        return new LoginPage(context, parent);
    case Route::Page::ForgetPassword:
        return new ForgetPasswordPage(context, parent);
    case Route::Page::Home:
        return new HomePage(context, route.position, parent);
    }
    return nullptr;
}

struct KavrinPDV::Services {
    // The backend's calls go through the watch, which tells when the session ended.
    SessionWatchingHttpClient watch;
    core::ApiService api;
    ControllerRegistry controllers;
    ImageLoader images;
    ConnectivityWatcher connectivity;
    ShellScreens screens;
    BlockingWorker devices;
    RequestGate sessionChange;

    Services(core::HttpClient& http, core::SessionStore& session, std::string backendUrl)
        : watch(http), api(watch, session, std::move(backendUrl)), images(http) {}
};

KavrinPDV::KavrinPDV(core::HttpClient& http, core::SessionStore& session, std::string backendUrl,
                     QString version)
    : services_(std::make_unique<Services>(http, session, backendUrl)), window_(new MainWindow) {
    fonts::loadBundled(); // also registers the resources (pictures) the screens load
    auto* navigator = new Navigator(window_, window_->pages());
    // Named members: a member added to the context can never take another's value by position.
    context_.reset(new AppContext{.session = session,
                                  .http = http,
                                  .api = services_->api,
                                  .navigator = *navigator,
                                  .controllers = services_->controllers,
                                  .images = services_->images,
                                  .connectivity = services_->connectivity,
                                  .screens = services_->screens,
                                  .devices = services_->devices,
                                  .sessionChange = services_->sessionChange,
                                  .version = std::move(version),
                                  .postalCodeUrl = std::move(backendUrl)});
    registerWorkingScreens(services_->screens);
    // The controllers decide; the dialogs they show are drawn by the views.
    PaymentController::shared(*context_)->setDialogs(
        std::make_unique<CompletionDialogs>(*context_));
    showSessionRenewalWith(*context_, *SessionRenewalController::shared(*context_));
    // A CF-e the backend has not taken yet is sent again at the first shell of each unit.
    QObject::connect(navigator, &Navigator::pageChanged, navigator,
                     [context = context_.get()](QWidget* page) {
                         if (qobject_cast<HomePage*>(page))
                             PaymentController::shared(*context)->shellOpened();
                     });
    // A signed call refused with 401 while the shell is shown: the sign-in opens over it.
    QObject::connect(&services_->watch, &SessionWatchingHttpClient::sessionEnded, navigator,
                     [context = context_.get(), navigator] {
                         auto* home = qobject_cast<HomePage*>(navigator->currentPage());
                         if (!home)
                             return;
                         SessionRenewalController::shared(*context)->sessionEnded(
                             [home = QPointer<HomePage>(home)] {
                                 if (home)
                                     home->signOut();
                             });
                     });
    navigator->setRouteBuilder(
        [context = context_.get(), pages = window_->pages()](const Route& route) {
            return AppPages::build(route, *context, pages);
        });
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
    context_->navigator.open(Route::signIn());
    window_->show();
    // A counter often runs the program without a window manager, and then nobody else gives the
    // window the keyboard: typed keys would still reach the focused field, but the window would
    // never be the active one, so none of its shortcuts (Alt+1 in the payment dialog) would fire.
    window_->raise();
    window_->activateWindow();
}

} // namespace pdv::app
