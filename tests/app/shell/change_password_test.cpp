/*
 * Drives the change-password dialog with real clicks and keys after signing in, reaching it
 * through the side menu's profile entry. The tests check that a confirmation that differs only
 * warns and keeps what was typed, that confirming waits for the server and then stays or closes by
 * the answer, and that cancel and Escape close it. Each test compares the harness's recorded HTTP
 * requests before and after, so a request sent by mistake shows up as a difference in count.
 */
#include "app/navigation/message_dialog.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/shell/change_password_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/side_menu.h"
#include "support/app_harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;

namespace {

// Opens the menu and clicks the profile entry and then change-password, in that order; the result
// is null when no ChangePasswordDialog ends up on top, which is why every caller asserts on it.
ChangePasswordDialog* openPasswordDialog(AppHarness& harness, HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::MyProfile), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::ChangePassword), Qt::LeftButton);
    return harness.topDialog<ChangePasswordDialog>();
}

// keyClicks types each character as key events into the field, so the text goes through the
// fields' own input handling rather than being set directly.
void fill(ChangePasswordDialog* dialog, const QString& current, const QString& next,
          const QString& confirmation) {
    QTest::keyClicks(dialog->currentField(), current);
    QTest::keyClicks(dialog->newField(), next);
    QTest::keyClicks(dialog->confirmationField(), confirmation);
}

} // namespace

TEST(ChangePassword, ADifferentConfirmationSaysSoAndKeepsWhatWasTyped) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(waitFor([&] { return harness.window().focusWidget() == dialog->currentField(); }));
    // The count so far, taken after sign-in, so the final comparison only sees requests the dialog
    // itself might send.
    const auto requests = harness.http.requests.size();
    fill(dialog, "kavrin123", "nova-senha-1", "nova-senha-2");

    // A click beside the dialog throws nothing away.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    // The click at (3,3) of the parent lands outside the dialog; it must still be the navigator's
    // top dialog.
    ASSERT_EQ(harness.navigator().topDialog(), dialog);

    // Enter in an earlier field moves on; in the last one it sends, as "Confirmar" does.
    harness.window().activateWindow();
    // The focus checks below read the window's focus widget, so the window is made active before
    // keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    dialog->currentField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->currentField(), Qt::Key_Return);
    EXPECT_EQ(harness.window().focusWidget(), dialog->newField());
    EXPECT_EQ(harness.navigator().topDialog(), dialog);
    dialog->confirmationField()->setFocus(Qt::TabFocusReason);
    // New and confirmation differ, so Return here must raise the warning rather than a request;
    // dismissing it has to leave the same dialog on top.
    QTest::keyClick(dialog->confirmationField(), Qt::Key_Return);
    ASSERT_NE(harness.topDialog<WarningDialog>(), nullptr);
    QTest::mouseClick(harness.topDialog<WarningDialog>()->button(), Qt::LeftButton);
    ASSERT_EQ(harness.navigator().topDialog(), dialog);

    // The same mismatch through the confirm button, this time also checking the warning's wording.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    auto* warning = harness.topDialog<WarningDialog>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), "As senhas não conferem.");
    QTest::mouseClick(warning->button(), Qt::LeftButton);
    EXPECT_EQ(harness.navigator().topDialog(), dialog); // still open, with what was typed
    EXPECT_EQ(dialog->currentField()->text(), "kavrin123");
    EXPECT_EQ(dialog->newField()->text(), "nova-senha-1");
    EXPECT_EQ(dialog->confirmationField()->text(), "nova-senha-2");
    // An unchanged count shows that neither Return nor the button reached the server.
    EXPECT_EQ(harness.http.requests.size(), requests); // nothing was sent
}

TEST(ChangePassword, TheDialogWaitsForTheAnswerStaysAfterAFailureAndClosesOnSuccess) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    // A wrong current password first, so the first case gets the failure answer.
    fill(dialog, "errada", "Nova-senha-2026", "Nova-senha-2026");

    // One case per press of confirm: the expected message, its button, and whether the dialog
    // should remain after the message is dismissed.
    struct Case {
        QString title;
        QString text;
        QString button;
        bool dialogStays;
    };
    // Order matters: the failure comes first, and only its branch corrects the current password,
    // so the second press carries the right one and gets the success answer.
    const Case cases[] = {
        {"Nova senha inválida",
         "Erro ao trocar de senha. Tente novamente ou consulte os requisitos para uma nova senha.",
         "Fechar", true},
        {"Senha Alterada", "Você alterou sua senha com sucesso!", "Ok", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Busy while the request runs: a second press sends nothing more.
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        // The button is disabled here, and a click on a disabled button emits nothing, so this
        // press must not add a request; the final count of two proves it.
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
        auto* message = harness.topDialog<MessageDialog>();
        EXPECT_EQ(message->title(), c.title);
        EXPECT_EQ(message->text(), c.text);
        EXPECT_EQ(message->button()->text(), c.button);
        QTest::mouseClick(message->button(), Qt::LeftButton);
        if (c.dialogStays) {
            ASSERT_EQ(harness.navigator().topDialog(), dialog);
            // After a failure the button is usable again and the fields keep their text, so the
            // operator only fixes what was wrong.
            EXPECT_TRUE(dialog->confirmButton()->isEnabled());
            EXPECT_EQ(dialog->newField()->text(), "Nova-senha-2026");
            dialog->currentField()->setText("kavrin123"); // the operator corrects it
        } else {
            EXPECT_EQ(harness.navigator().dialogCount(), 0);
        }
    }
    // Exactly two: one per case, none from the presses while busy.
    EXPECT_EQ(harness.http.matching("/users/change_password").size(), 2u);
}

TEST(ChangePassword, CancelAndEscapeCloseWithoutARequest) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto requests = harness.http.requests.size();
    auto* dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    // Cancel first, then the dialog is reopened through the menu to try Escape; neither may add to
    // the request count taken before.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->currentField(), Qt::Key_Escape);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_EQ(harness.http.requests.size(), requests);
}
