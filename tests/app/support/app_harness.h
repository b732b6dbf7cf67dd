#pragma once

#include "app/application/kavrin_pdv.h"
#include "app/application/main_window.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"
#include "support/recording_http_client.h"
#include "support/sandbox_process.h"
#include "support/widget_helpers.h"

#include <QTemporaryDir>
#include <memory>

namespace pdv::app {
class LoginPage;
class HomePage;
} // namespace pdv::app

namespace pdv::app::test_support {

// The whole program against a sandbox backend of its own: real HTTP client, real session file in a
// temporary folder, the window shown on the sign-in screen. `backendUrl` replaces the sandbox's
// address (a dead server, for instance).
class AppHarness {
public:
    explicit AppHarness(const QStringList& sandboxArgs = {}, const QString& backendUrl = {});
    // The program against a backend started elsewhere, without a sandbox of its own (a program
    // that may be killed leaves no sandbox behind).
    struct ExternalBackend {
        QString url;
    };
    explicit AppHarness(ExternalBackend backend);
    ~AppHarness();

    test::SandboxProcess sandbox;
    QTemporaryDir folder;
    QtHttpClient qtHttp;
    RecordingHttpClient http{qtHttp};
    QtScheduler scheduler;
    core::SessionFile sessionFile;
    core::SessionStore session;
    std::unique_ptr<KavrinPDV> app;

    AppContext& context() { return app->context(); }
    Navigator& navigator() { return app->context().navigator; }
    QWidget& window();

    LoginPage* loginPage();
    HomePage* homePage();
    template <class T> T* topDialog() { return qobject_cast<T*>(navigator().topDialog()); }

    // Types the credentials into the sign-in screen and presses "Entrar".
    void submitSignIn(const QString& email, const QString& password);
    // Signs in and waits for the shell (choosing `unitName` when the unit dialog appears) and for
    // the requests of its first screen to be answered. The demo cashier has no open register, so
    // the sale screen opens the open-register dialog: it is closed (as if never answered, the
    // register stays closed) unless `OpeningDialog::Keep` asks to see it.
    enum class OpeningDialog { Close, Keep };
    HomePage* signInToShell(const QString& email, const QString& unitName = {},
                            OpeningDialog openRegister = OpeningDialog::Close);

private:
    void startProgram(const QString& url);
};

} // namespace pdv::app::test_support
