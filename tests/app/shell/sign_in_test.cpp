/*
 * Drives the sign-in screen end to end through AppHarness, which runs a sandbox server and records
 * the app's HTTP requests. A one-unit account lands straight on the shell with its first menu
 * entry selected. A two-unit account gets the company choice dialog on top of the login page.
 * Every failing sign-in gives the same message dialog, the submit button ignores repeat presses
 * while a request is pending, and only Enter in the password field submits. Each test, and each
 * failure case, builds its own harness, so nothing carries over between them.
 */
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/navigation/message_dialog.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/views/shell/side_menu.h"
#include "app/views/shell/status_footer.h"
#include "app/views/shell/top_bar.h"
#include "support/app_harness.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

TEST(SignIn, OneUnitOpensTheShellAtNovaVenda) {
    AppHarness harness;
    // Without the sandbox nothing can answer the sign-in, so the test stops here and streams the
    // reason it failed to start.
    ASSERT_TRUE(harness.sandbox.isRunning()) << harness.sandbox.error().toStdString();
    auto* login = harness.loginPage();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->versionLabel()->text(), "Versão: 0.1.0");

    // The null check below guards every later call made through home.
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    // A single page and no dialog means the single-unit account skipped the company choice
    // entirely.
    EXPECT_EQ(harness.navigator().pageCount(), 1);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_TRUE(home->menu()->look(pdv::core::MenuEntry::NewSale).selected);
    EXPECT_EQ(home->footer()->unitText(), "Unidade: Kavrin Studio Paulista");
    // The user's name is not fixed, so the test checks only the prefix and that something follows
    // it.
    EXPECT_TRUE(home->footer()->userText().startsWith("Usuário: "));
    EXPECT_GT(home->footer()->userText().size(), QString("Usuário: ").size());
    EXPECT_EQ(home->topBar()->background(), QColor("#00374B"));
    EXPECT_EQ(home->topBar()->iconColor(), QColor(Qt::white));
}

TEST(SignIn, TwoUnitsShowTheCompanyDialogOverTheSignInScreen) {
    AppHarness harness;
    harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
    // submitSignIn does not wait for the answer, and the dialog appears only after the sandbox
    // replies, hence the wait.
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    // This is an ASSERT rather than an EXPECT, so the two indexed reads below cannot run past the
    // end of the list.
    ASSERT_EQ(dialog->companyButtons().size(), 2u);
    EXPECT_EQ(dialog->companyButtons()[0]->text(), "Kavrin Studio Paulista");
    EXPECT_EQ(dialog->companyButtons()[1]->text(), "Kavrin Barbearia Centro");
    EXPECT_NE(harness.loginPage(), nullptr); // still beneath

    // A click outside closes it without a choice: the operator stays on the sign-in screen.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    // The count is read right after the click with no wait, so closing by an outside click takes
    // effect at once.
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_NE(harness.loginPage(), nullptr);
}

// Three different failures must all end on the same dialog text, so an unexpected success code or
// an unreachable server looks to the operator like a wrong password.
TEST(SignIn, EveryFailureShowsLoginInvalido) {
    struct Case {
        const char* name;
        QString password;
        bool answerWith200;
        bool deadServer;
    };
    const Case cases[] = {
        {"wrong password", "errada", false, false},
        {"200 instead of 201", "kavrin123", true, false},
        {"dead server", "kavrin123", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the dead-server case the harness is pointed at port 1 on the loopback address, where
        // no server is expected to listen.
        AppHarness harness({}, c.deadServer ? QStringLiteral("http://127.0.0.1:1") : QString());
        // failNext makes the sandbox answer only the next sign-in POST with status 200 and a body
        // holding a token, so the client must treat anything but 201 as a failure.
        if (c.answerWith200) {
            ASSERT_TRUE(harness.sandbox.failNext("POST", "/auth/v1/signin", 200,
                                                 R"({"content":{"user":{"token":"x"}}})"));
        }
        harness.submitSignIn("caixa@kavrin.com.br", c.password);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
        auto* dialog = harness.topDialog<MessageDialog>();
        EXPECT_EQ(dialog->title(), "Login inválido");
        EXPECT_EQ(dialog->text(), "Email e/ou senha inválido");
        EXPECT_EQ(dialog->button()->text(), "Fechar");
        auto* login = harness.loginPage();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->emailField()->text(), "caixa@kavrin.com.br"); // fields keep their text
        EXPECT_EQ(login->passwordField()->text(), c.password);
        // The button is enabled again only once the failure has been handled, so the test waits
        // for it instead of reading it at once.
        EXPECT_TRUE(waitFor([&] { return login->submitButton()->isEnabled(); }));
        QTest::mouseClick(dialog->button(), Qt::LeftButton);
        EXPECT_EQ(harness.navigator().dialogCount(), 0);
    }
}

// The sandbox holds the sign-in answer for 700 ms, long enough to check the busy button and the
// extra presses while the request is still pending.
TEST(SignIn, TheButtonIsDisabledWhileASignInIsInFlight) {
    AppHarness harness;
    ASSERT_TRUE(harness.sandbox.setFault(
        {{"method", "POST"}, {"path", "/auth/v1/signin"}, {"delay_ms", 700}}));
    harness.submitSignIn("caixa@kavrin.com.br", "kavrin123");
    auto* login = harness.loginPage();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->submitButton()->isEnabled());
    EXPECT_TRUE(login->submitButton()->isBusy());
    // Both a click and Enter in the password field are made while the request is busy; the
    // recorded sign-in count must stay at 1 now and after the delayed answer.
    QTest::mouseClick(login->submitButton(), Qt::LeftButton);
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(harness.http.matching("/auth/v1/signin").size(), 1u);
    // The 10 s timeout leaves room for the 700 ms delay plus the shell's own loading.
    EXPECT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
    EXPECT_EQ(harness.http.matching("/auth/v1/signin").size(), 1u);
}

TEST(SignIn, EnterInThePasswordFieldSubmitsAndInTheUserFieldDoesNothing) {
    AppHarness harness;
    auto* login = harness.loginPage();
    login->emailField()->setText("caixa@kavrin.com.br");
    login->passwordField()->setText("kavrin123");
    // Enter in the e-mail field is given 50 ms to have any effect; if no sign-in request was
    // recorded by then, that field does not submit.
    QTest::keyClick(login->emailField()->lineEdit(), Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_TRUE(harness.http.matching("/auth/v1/signin").empty());
    QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
}
