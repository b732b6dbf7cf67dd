// What the shell keeps and what it guards: the connection state across a rebuilt shell, the sale
// screen alive across glances at other screens, one session change at a time, and requests that
// end even when the backend stalls.
#include "app/async/request_gate.h"
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/navigation/message_dialog.h"
#include "app/platform/connectivity.h"
#include "app/platform/image_loader.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/views/shell/shell_screens.h"
#include "app/views/shell/side_menu.h"
#include "app/views/shell/status_footer.h"
#include "support/app_harness.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::ConnectionMedium;
using pdv::core::MenuEntry;
using pdv::core::ShellPosition;

// Reporting a cellular medium leaves the watcher not connected, which the shell treats as offline.
TEST(ShellState, AShellBuiltWhileOfflineStartsOffline) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    harness.context().connectivity.report(ConnectionMedium::Cellular);
    EXPECT_FALSE(harness.context().connectivity.isConnected());

    // A new shell (as after a unit switch or a new sign-in) while still offline.
    harness.navigator().open(Route::home(ShellPosition::NewSale));
    auto* rebuilt = harness.homePage();
    ASSERT_NE(rebuilt, nullptr);
    // The route builds a new HomePage and does not reuse the old one.
    ASSERT_NE(rebuilt, home);
    // The rebuilt shell reads the state when it is built: both flags are false at once, while the
    // footer's text is only awaited for up to 3 s.
    EXPECT_FALSE(rebuilt->isConnectedToWifi());
    EXPECT_FALSE(rebuilt->footer()->isConnectedToWifi());
    ASSERT_TRUE(waitFor([&] { return rebuilt->footer()->connectionText() == "Offline"; }, 3000));
    // The network entries of the rebuilt shell's menu are disabled from the start, with no refresh
    // needed.
    EXPECT_FALSE(rebuilt->menu()->look(MenuEntry::Sales).enabled);

    // Once WiFi is reported, the next shell built starts connected.
    harness.context().connectivity.report(ConnectionMedium::WiFi);
    harness.navigator().open(Route::home(ShellPosition::NewSale));
    EXPECT_TRUE(harness.homePage()->isConnectedToWifi());
}

TEST(ShellState, TheSaleScreenSurvivesAGlanceElsewhereButNotANewShell) {
    AppHarness harness;
    // A stand-in for the sale screen: a field with the cart's text in it.
    harness.context().screens.add(
        ShellPosition::NewSale,
        [](AppContext&, QWidget* parent) {
            // The factory creates the widget under the given parent. With the WhileShellLives
            // lifetime, the shell keeps this one instance while other screens are shown.
            auto* cart = new QLineEdit(parent);
            cart->setObjectName(QStringLiteral("cart"));
            return cart;
        },
        ShellScreens::Lifetime::WhileShellLives);
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* cart = qobject_cast<QLineEdit*>(home->currentScreen());
    ASSERT_NE(cart, nullptr);
    cart->setText(QStringLiteral("2 x Corte"));

    // toInt turns the position into the index that openScreenAt takes.
    home->openScreenAt(toInt(ShellPosition::Customers));
    settle();
    EXPECT_NE(home->currentScreen(), cart);
    home->openScreenAt(toInt(ShellPosition::NewSale));
    settle();
    // The same pointer proves that the screen was kept and not rebuilt, so its text survives.
    ASSERT_EQ(home->currentScreen(), cart) << "the cart in progress is the same screen";
    EXPECT_EQ(cart->text(), "2 x Corte");
    // The kept screen was hidden while the other screen was shown, and it is shown again here.
    EXPECT_TRUE(cart->isVisible());

    // A finished sale, a unit switch or a sign-in opens a new shell: a fresh sale screen.
    harness.navigator().open(Route::home(ShellPosition::NewSale));
    // The kept screen belonged to the old shell, so the new shell builds another one, with empty
    // text.
    auto* fresh = qobject_cast<QLineEdit*>(harness.homePage()->currentScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->text().isEmpty());
}

TEST(ShellState, ASignInWaitsWhileACompanySwitchIsRunning) {
    AppHarness harness;
    harness.submitSignIn(QStringLiteral("operador@kavrin.com.br"), QStringLiteral("kavrin123"));
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    // The switch's answer is held back for a while.
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{{"method", "POST"},
                                                     {"path", "/private/v1/users/change_company"},
                                                     {"delay_ms", 1500},
                                                     {"times", 1}}));
    // Clicking the unit closes the dialog, while the delayed switch keeps sessionChange busy.
    QTest::mouseClick(dialog->companyButtons().front(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.navigator().dialogCount() == 0; }));
    ASSERT_TRUE(harness.context().sessionChange.isBusy());

    // The sign-in screen is visible again: "Entrar" waits for the switch.
    auto* login = harness.loginPage();
    ASSERT_NE(login, nullptr);
    // The count of sign-in requests taken before Enter must be unchanged afterwards. This shows
    // the submission itself is held back, not just the button.
    const auto signInsBefore = harness.http.matching("/auth/v1/signin").size();
    EXPECT_FALSE(login->submitButton()->isEnabled());
    login->emailField()->setText(QStringLiteral("caixa@kavrin.com.br"));
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(harness.http.matching("/auth/v1/signin").size(), signInsBefore);

    // The fault applies once with a 1500 ms delay, so the switch completes and the shell opens
    // within the 10 s allowed.
    ASSERT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
    EXPECT_FALSE(harness.context().sessionChange.isBusy());
    // Exactly one switch request was made.
    EXPECT_EQ(harness.http.matching("/private/v1/users/change_company").size(), 1u);
}

TEST(ShellState, AStalledSignInEndsInItsFailureAndEntrarWorksAgain) {
    AppHarness harness;
    // A 400 ms transfer timeout, far below the 4000 ms delay, makes the client give up well inside
    // the 3 s wait below.
    harness.qtHttp.setTransferTimeout(std::chrono::milliseconds(400));
    ASSERT_TRUE(harness.sandbox.setFault(QJsonObject{
        {"method", "POST"}, {"path", "/auth/v1/signin"}, {"delay_ms", 4000}, {"times", 1}}));
    harness.submitSignIn(QStringLiteral("caixa@kavrin.com.br"), QStringLiteral("kavrin123"));
    auto* login = harness.loginPage();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->submitButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }, 3000))
        << "the silent request was given up";
    // A request given up after the timeout ends in the same "Login inválido" dialog as a refused
    // sign-in.
    EXPECT_EQ(harness.topDialog<MessageDialog>()->title(), "Login inválido");
    EXPECT_TRUE(login->submitButton()->isEnabled());
    // Popping closes the error dialog so that the next sign-in starts from a bare sign-in screen.
    harness.navigator().pop();

    // The next attempt goes through.
    harness.qtHttp.setTransferTimeout(std::chrono::seconds(30));
    // The timeout is back to 30 s and the fault has used its one time, so this sign-in succeeds.
    EXPECT_NE(harness.signInToShell("caixa@kavrin.com.br"), nullptr);
}

TEST(ShellState, APictureAtHandArrivesAfterTheCallReturns) {
    AppHarness harness;
    QObject context;
    int calls = 0;
    // There is no URL, only a packaged resource. The call count is still zero right after load
    // returns, so delivery is deferred even when the picture is at hand, and it then happens
    // exactly once.
    harness.context().images.load(QString(), QStringLiteral(":/assets/images/image_default.jpg"),
                                  &context, [&](const QPixmap& picture) {
                                      ++calls;
                                      EXPECT_FALSE(picture.isNull());
                                  });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
}
