/*
 * Builds the whole program for a UI test and drives it through sign-in. Both constructors rely on
 * members being built in declared order: the sandbox (or none), then the temporary folder that the
 * session file's path comes from, then the session store. startProgram then opens the session and
 * creates the program against the chosen URL. The page and dialog getters read the program's
 * navigator. signInToShell chains submitSignIn with waits on those getters and on the recording
 * client's pending count.
 */
#include "support/app_harness.h"

#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "core/api/api_service.h"

#include <QPushButton>
#include <QTest>

namespace pdv::app::test_support {

// sessionFile takes its path from folder, which is declared earlier and so already exists here.
AppHarness::AppHarness(const QStringList& sandboxArgs, const QString& backendUrl)
    : sandbox(sandboxArgs), sessionFile(folder.filePath("session.json").toStdString()),
      session(scheduler, sessionFile) {
    // An empty backendUrl means the sandbox's own address; a given one replaces it, while the
    // sandbox still runs.
    startProgram(backendUrl.isEmpty() ? sandbox.baseUrl() : backendUrl);
}

// With None no process is started, so teardown has nothing to kill.
AppHarness::AppHarness(ExternalBackend backend)
    : sandbox(test::SandboxProcess::None{}),
      sessionFile(folder.filePath("session.json").toStdString()), session(scheduler, sessionFile) {
    startProgram(backend.url);
}

void AppHarness::startProgram(const QString& url) {
    session.open();
    app = std::make_unique<KavrinPDV>(http, session, url.toStdString(), QStringLiteral("0.1.0"));
    app->context().api.writeEnvironment();
    // The picture URL is built from the same base, so default product images are asked of the
    // backend under test.
    app->context().productPictureUrl = url + QStringLiteral("/images/image_default.jpg");
    // The program's own files (sale journals, fiscal documents) stay in the test's folder.
    app->context().fiscal.dataDir = folder.filePath(QStringLiteral("dados")).toStdString();
    app->show();
    // An unexposed window only warns; the constructor still finishes.
    if (!QTest::qWaitForWindowExposed(&app->window()))
        qWarning("the window was not exposed");
}

AppHarness::~AppHarness() {
    // The program is destroyed first and settle() runs its deferred deletions. Only then are the
    // remaining members destroyed, in reverse order, so the session and clients outlive everything
    // that used them.
    app.reset();
    settle();
}

QWidget& AppHarness::window() {
    return app->window();
}

LoginPage* AppHarness::loginPage() {
    // qobject_cast yields null when another kind of page is current, so these getters double as
    // "is this screen showing" checks.
    return qobject_cast<LoginPage*>(navigator().currentPage());
}

HomePage* AppHarness::homePage() {
    return qobject_cast<HomePage*>(navigator().currentPage());
}

void AppHarness::submitSignIn(const QString& email, const QString& password) {
    auto* page = loginPage();
    // Without the sign-in screen, nothing is typed or clicked.
    if (!page)
        return;
    page->emailField()->setText(email);
    page->passwordField()->setText(password);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
}

HomePage* AppHarness::signInToShell(const QString& email, const QString& unitName,
                                    OpeningDialog openRegister) {
    // The same fixed password is used for every account.
    submitSignIn(email, QStringLiteral("kavrin123"));
    // Either the shell or the unit dialog may follow sign-in, so either ends the wait.
    waitFor([&] { return homePage() || topDialog<CompanySelectionDialog>(); }, 10000);
    if (auto* dialog = topDialog<CompanySelectionDialog>()) {
        for (auto* button : dialog->companyButtons()) {
            // An empty unitName picks the first button. A name matching none leaves the dialog
            // open, and the next wait runs out after 10 seconds.
            if (unitName.isEmpty() || button->text() == unitName) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        waitFor([&] { return homePage() != nullptr; }, 10000);
    }
    // The shell's screen loads what it shows (the sale screen: its catalogue, the cash check,
    // the pictures): a test starts once that has settled.
    waitFor([&] { return http.pending == 0; }, 10000);
    // This runs only after the pending count reached zero, so a dialog the sale screen opens while
    // loading is already there to be popped.
    if (openRegister == OpeningDialog::Close) {
        if (topDialog<OpenRegisterDialog>()) {
            navigator().pop();
            waitFor([&] { return topDialog<OpenRegisterDialog>() == nullptr; });
        }
    }
    // May be null when the shell never appeared, since none of these waits fails the test.
    return homePage();
}

} // namespace pdv::app::test_support
