#include "app/components/dorvanel_submit_button.h"
#include "app/components/dorvanel_text_form_field.h"
#include "app/navigation/message_dialog.h"
#include "app/views/login/forget_password_page.h"
#include "app/views/login/login_page.h"
#include "support/app_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

ForgetPasswordPage* openRecovery(AppHarness& harness) {
    QTest::mouseClick(harness.loginPage()->forgetPasswordLink(), Qt::LeftButton);
    settle();
    return qobject_cast<ForgetPasswordPage*>(harness.navigator().currentPage());
}

} // namespace

TEST(Recovery, ReplacesTheSignInScreenAndAnswersWithItsTwoDialogs) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1); // the sign-in screen is not kept beneath

    struct Case {
        QString email;
        QString title;
        QString text;
        QString button;
    };
    const Case cases[] = {
        {"ninguem@kavrin.com.br", "Email inválido", "Email não encontrado na nossa base de dados",
         "Fechar"},
        {"caixa@kavrin.com.br", "Email enviado",
         "Você receberá no seu email as instruções para gerar uma nova senha", "Ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        page->emailField()->setText(c.email);
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        EXPECT_FALSE(page->sendButton()->isEnabled());
        EXPECT_EQ(page->sendButton()->text(), "Enviar");
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
        auto* dialog = harness.topDialog<MessageDialog>();
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(dialog->text(), c.text);
        EXPECT_EQ(dialog->button()->text(), c.button);
        QTest::mouseClick(dialog->button(), Qt::LeftButton);
        EXPECT_EQ(harness.navigator().currentPage(), page); // the screen stays as it is
        EXPECT_EQ(page->emailField()->text(), c.email);
        EXPECT_TRUE(page->sendButton()->isEnabled());
    }

    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    settle();
    EXPECT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1);
}

TEST(Recovery, LeavingBeforeTheAnswerArrivesShowsNothingAndDoesNotCrash) {
    AppHarness harness;
    auto* page = openRecovery(harness);
    ASSERT_NE(page, nullptr);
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
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.navigator().pageCount(), 1);
}
