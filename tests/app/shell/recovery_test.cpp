/*
 * Tests the password-recovery page reached from the sign-in screen's link. It covers how the page
 * answers an unknown or known address with its dialogs, how it refuses a blank address without
 * asking the backend, how it ignores a reply that arrives after the operator has left, and how
 * Escape goes back. Each test builds its own AppHarness and enters through openRecovery, which
 * clicks the link, lets the navigation run and casts the navigator's current page. Every step that
 * waits on a dialog or an answer goes through waitFor or settle, because the requests and page
 * swaps are processed by the event loop.
 */
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/shell/forget_password_page.h"
#include "app/views/shell/login_page.h"
#include "support/app_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// Returns null when the page after the click is not a ForgetPasswordPage, and each test checks
// that with ASSERT_NE before using the page.
ForgetPasswordPage* openRecovery(AppHarness& harness) {
    QTest::mouseClick(harness.loginPage()->forgetPasswordLink(), Qt::LeftButton);
    // The page swap is processed by the event loop, so it must run before currentPage is read.
    settle();
    return qobject_cast<ForgetPasswordPage*>(harness.navigator().currentPage());
}

} // namespace

TEST(Recovery, ReplacesTheSignInScreenAndAnswersWithItsTwoDialogs) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1); // the sign-in screen is not kept beneath

    // An unknown address: the screen stays as it is, for another try.
    page->emailField()->setText("ninguem@kavrin.com.br");
    QTest::mouseClick(page->sendButton(), Qt::LeftButton);
    // While the request runs the button is disabled, but its label stays "Enviar" rather than
    // changing to a busy text.
    EXPECT_FALSE(page->sendButton()->isEnabled());
    EXPECT_EQ(page->sendButton()->text(), "Enviar");
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* refused = harness.topDialog<MessageDialog>();
    EXPECT_EQ(refused->title(), "Email inválido");
    EXPECT_EQ(refused->text(), "Email não encontrado na nossa base de dados");
    EXPECT_EQ(refused->button()->text(), "Fechar");
    QTest::mouseClick(refused->button(), Qt::LeftButton);
    settle();
    // After the refusal is closed, the same page, the typed address and an enabled button remain,
    // so the operator can correct the address and send again.
    EXPECT_EQ(harness.navigator().currentPage(), page);
    EXPECT_EQ(page->emailField()->text(), "ninguem@kavrin.com.br");
    EXPECT_TRUE(page->sendButton()->isEnabled());

    // A known one: once the operator has read that the e-mail went, the sign-in comes back.
    page->emailField()->setText("caixa@kavrin.com.br");
    QTest::mouseClick(page->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* sent = harness.topDialog<MessageDialog>();
    EXPECT_EQ(sent->title(), "Email enviado");
    EXPECT_EQ(sent->text(), "Você receberá no seu email as instruções para gerar uma nova senha");
    EXPECT_EQ(sent->button()->text(), "Ok");
    // The page is replaced only when "Ok" is clicked, not when the answer arrives.
    EXPECT_EQ(harness.navigator().currentPage(), page) << "the screen waits for the operator";
    QTest::mouseClick(sent->button(), Qt::LeftButton);
    settle();
    EXPECT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
}

TEST(Recovery, AnEmptyEmailIsAskedForAndNotSent) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
    // Both an empty string and one of blanks only must raise the warning, so the page treats
    // whitespace as empty.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        page->emailField()->setText(typed);
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<WarningDialog>() != nullptr; }));
        auto* warning = harness.topDialog<WarningDialog>();
        EXPECT_EQ(warning->text(), "Informe o seu e-mail.");
        QTest::mouseClick(warning->button(), Qt::LeftButton);
        settle();
        EXPECT_EQ(harness.navigator().dialogCount(), 0);
        EXPECT_EQ(harness.navigator().currentPage(), page);
        EXPECT_TRUE(page->sendButton()->isEnabled());
    }
    // No recorded request matches "forgot_password", so the warning came from the page's own check
    // and not from a backend answer.
    EXPECT_TRUE(harness.http.matching("forgot_password").empty()) << "nothing went to the backend";
}

TEST(Recovery, LeavingBeforeTheAnswerArrivesShowsNothingAndDoesNotCrash) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
    // The 300 ms delay keeps the request in flight long enough for the back arrow to be clicked
    // before the answer comes.
    ASSERT_TRUE(harness.sandbox.setFault(
        {{"path", "/auth/v1/authentications/forgot_password"}, {"delay_ms", 300}}));
    page->emailField()->setText("caixa@kavrin.com.br");
    QTest::keyClick(page->emailField()->lineEdit(), Qt::Key_Return); // Enter submits
    QTest::mouseClick(page->arrowBack(), Qt::LeftButton);
    settle();
    ASSERT_NE(harness.loginPage(), nullptr);
    // The answer arrives and is handled after the screen has gone: nothing may show.
    ASSERT_TRUE(waitFor([&] { return harness.http.answersTo("forgot_password") == 1; }));
    settle();
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_NE(harness.loginPage(), nullptr);
}

TEST(Recovery, EscapeGoesBackToTheSignInScreen) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
    harness.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    // Escape is sent to whatever widget has the focus, so the test first waits until some widget
    // holds it.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1);
}
