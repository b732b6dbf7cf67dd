#include "app/navigation/message_dialog.h"
#include "app/views/home/home_page.h"
#include "app/views/home/side_menu.h"
#include "app/views/users/change_password_modal.h"
#include "support/app_harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;

namespace {

ChangePasswordModal* openPasswordDialog(AppHarness& harness, HomePage* home) {
    home->openMenu();
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::MeuPerfil), Qt::LeftButton);
    QTest::mouseClick(home->menu()->entryButton(MenuEntry::AlterarSenha), Qt::LeftButton);
    return harness.topDialog<ChangePasswordModal>();
}

void fill(ChangePasswordModal* dialog, const QString& current, const QString& next,
          const QString& confirmation) {
    QTest::keyClicks(dialog->currentField(), current);
    QTest::keyClicks(dialog->newField(), next);
    QTest::keyClicks(dialog->confirmationField(), confirmation);
}

} // namespace

TEST(ChangePassword, ADifferentConfirmationClosesTheDialogAndSendsNothing) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    auto* dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentField()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(waitFor([&] { return harness.window().focusWidget() == dialog->currentField(); }));
    const auto requests = harness.http.requests.size();
    fill(dialog, "kavrin123", "nova-senha-1", "nova-senha-2");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    QTest::qWait(300);
    EXPECT_EQ(harness.http.requests.size(), requests);
    EXPECT_EQ(harness.navigator().dialogCount(), 0); // and nothing is said
}

TEST(ChangePassword, TheOutcomeIsShownAfterTheDialogHasClosed) {
    struct Case {
        QString current;
        QString title;
        QString text;
        QString button;
    };
    const Case cases[] = {
        {"errada", "Nova senha inválida",
         "Erro ao trocar de senha. Tente novamente ou consulte os requisitos para uma nova senha.",
         "Fechar"},
        {"kavrin123", "Senha Alterada", "Você alterou sua senha com sucesso!", "Ok"},
    };
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto* dialog = openPasswordDialog(harness, home);
        ASSERT_NE(dialog, nullptr);
        fill(dialog, c.current, "Nova-senha-2026", "Nova-senha-2026");
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
        auto* message = harness.topDialog<MessageDialog>();
        EXPECT_EQ(message->title(), c.title);
        EXPECT_EQ(message->text(), c.text);
        EXPECT_EQ(message->button()->text(), c.button);
        QTest::mouseClick(message->button(), Qt::LeftButton);
    }
}

TEST(ChangePassword, CancelAndEscapeCloseWithoutARequest) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    const auto requests = harness.http.requests.size();
    auto* dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    dialog = openPasswordDialog(harness, home);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->currentField(), Qt::Key_Escape);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    EXPECT_EQ(harness.http.requests.size(), requests);
}
