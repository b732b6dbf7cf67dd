// kavrin-pdv: the point of sale. Start-up, in order: the update component gets its feed and
// starts a background check on an hourly schedule; the session store is loaded; the backend's
// environment label is written; the window opens on the sign-in screen.
#include "app/application/kavrin_pdv.h"
#include "app/application/startup_probe.h"
#include "app/navigation/navigator.h"
#include "app/platform/log_bridge.h"
#include "app/platform/qt_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "app/platform/settings_loader.h"
#include "app/platform/update_checker.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"
#include "core/settings/settings.h"

#include <QApplication>
#include <QDateTime>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// 3600 seconds is one hour between scheduled checks, set after the first background check has
// started.
constexpr int kUpdateCheckIntervalSeconds = 3600;

} // namespace

int main(int argc, char** argv) {
    const qint64 startedAtMs = QDateTime::currentMSecsSinceEpoch();
    // "--version" prints and exits before QApplication exists, so no window, log bridge or
    // settings are touched.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kavrin-pdv %s\n", KAVRIN_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    pdv::app::installLogBridge();
    pdv::app::configureApplication(app);

    // The probe takes its own options out of the arguments; only `remaining` goes on to settings
    // resolution, along with the environment, the ini file and the platform defaults.
    const auto probe = pdv::app::readStartupProbeOptions(QCoreApplication::arguments());
    const auto loaded =
        pdv::app::resolveSettingsFrom(probe.remaining, QProcessEnvironment::systemEnvironment(),
                                      pdv::app::settingsIniPath(), pdv::app::platformDefaults());
    // A settings warning is only logged; start-up goes on with the resolved values.
    for (const auto& warning : loaded.warnings)
        pdv::core::logLine("kavrin.settings", warning);
    const auto& settings = loaded.settings;

    pdv::app::QtHttpClient http;
    // Every request made through this client stops after the timeout taken from the settings.
    http.setTransferTimeout(std::chrono::seconds(pdv::core::requestTimeoutSeconds(settings)));

    pdv::app::UpdateChecker updates(http, QStringLiteral(KAVRIN_VERSION));
    // The feed URL is set before the first background check, so that check already uses it.
    updates.setFeedURL(QString::fromStdString(settings.updateFeedUrl));
    updates.checkForUpdatesInBackground();
    updates.setScheduledCheckInterval(kUpdateCheckIntervalSeconds);

    pdv::app::QtScheduler scheduler;
    pdv::core::SessionFile sessionFile(settings.sessionFile);
    pdv::core::SessionStore session(scheduler, sessionFile);
    // The session store is opened before the application object is built on it.
    session.open();

    pdv::app::KavrinPDV application(http, session, settings.backendUrl,
                                    QStringLiteral(KAVRIN_VERSION));
    application.context().postalCodeUrl = settings.postalCodeUrl;
    application.context().api.writeEnvironment();
    application.context().printing = {settings.spooler, settings.spoolerDir};
    application.context().fiscal = {pdv::core::satEnvironmentFrom(settings), settings.satLibraryDir,
                                    pdv::app::platformDefaults().appDataDir};
    application.context().productPictureUrl = QString::fromStdString(settings.productPictureUrl);

    auto& navigator = application.context().navigator;
    // The lambda holds a reference to `navigator`, which lives inside `application` until main
    // returns. The notice stays 8000 ms, twice the bar's default of 4000.
    QObject::connect(&updates, &pdv::app::UpdateChecker::updateAvailable, &navigator,
                     [&navigator](const QString& version) {
                         navigator.showMessage(
                             QStringLiteral("Nova versão disponível: %1. Procure o suporte para "
                                            "atualizar.")
                                 .arg(version),
                             8000);
                     });

    // `startedAtMs` was taken on entering main, so the probe's start time covers settings, session
    // loading and window construction.
    pdv::app::startStartupProbe(application, probe, startedAtMs);
    application.show();
    return app.exec();
}
