// The program driven from the keyboard alone: keys go to the widget that has the focus, as they
// do when the operator types.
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

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
using pdv::core::MenuEntry;

namespace {

// The harness with its window active, so the focus is real.
void activate(AppHarness& harness) {
    harness.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void press(Qt::Key key) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key);
}

} // namespace

TEST(Keyboard, AfterTheSignInErrorTheFocusIsBackInTheFieldItLeft) {
    AppHarness harness;
    activate(harness);
    auto* login = harness.loginPage();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(waitFor([&] { return focused() == login->emailField()->lineEdit(); }));
    QTest::keyClicks(focused(), "caixa@kavrin.com.br");
    login->passwordField()->lineEdit()->setFocus(Qt::TabFocusReason);

    // Enter in "Senha" submits; the error's "Fechar" has the focus and Enter presses it.
    QTest::keyClicks(focused(), "errada");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* error = harness.topDialog<MessageDialog>();
    EXPECT_EQ(focused(), error->button());
    press(Qt::Key_Return);
    EXPECT_TRUE(error->isFinished());
    EXPECT_EQ(focused(), login->passwordField()->lineEdit());

    // "Entrar" pressed with the keyboard: the busy button hands the focus back to "Senha", where
    // the focus returns after Escape closes the error, and typing goes on there.
    login->submitButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    press(Qt::Key_Escape);
    EXPECT_EQ(harness.navigator().dialogCount(), 0);
    ASSERT_EQ(focused(), login->passwordField()->lineEdit());
    QTest::keyClicks(focused(), "123");
    EXPECT_EQ(login->passwordField()->text(), "errada123");
}

TEST(Keyboard, EnterChoosesTheFocusedUnit) {
    AppHarness harness;
    activate(harness);
    harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    EXPECT_EQ(focused(), dialog->companyButtons()[0]);
    dialog->companyButtons()[1]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
    EXPECT_EQ(harness.homePage()->footer()->unitText(), "Unidade: Kavrin Barbearia Centro");
}

TEST(Keyboard, EnterOpensTheMenuAndPressesItsEntries) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    activate(harness);
    auto* menuButton = home->topBar()->menuButton();
    menuButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(home->menu()->isOpen());

    auto* financeiro = home->menu()->entryButton(MenuEntry::Finance);
    financeiro->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return); // a group unfolds
    EXPECT_TRUE(home->menu()->isUnfolded(MenuEntry::Finance));
    home->menu()->entryButton(MenuEntry::Registers)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter); // the keypad's Enter too
    EXPECT_EQ(home->selectedIndex(), 5);
    EXPECT_FALSE(home->menu()->isOpen());
    EXPECT_TRUE(home->currentScreen()->isAncestorOf(focused()) ||
                focused() == home->currentScreen())
        << "the focus went into the screen chosen, where its keys work";

    // Escape closes the menu, with the focus back on the button.
    menuButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(home->menu()->isOpen());
    press(Qt::Key_Escape);
    EXPECT_FALSE(home->menu()->isOpen());
    EXPECT_EQ(focused(), menuButton);
}

TEST(Keyboard, AScreenChosenFromTheMenuTakesItsKeysAtOnceAndAfterAClick) {
    AppHarness harness;
    auto* home = harness.signInToShell("caixa@kavrin.com.br");
    ASSERT_NE(home, nullptr);
    activate(harness);
    harness.navigator().popToFirst(); // the open-register dialog, when the unit has none open
    auto* menuButton = home->topBar()->menuButton();
    menuButton->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(home->menu()->isOpen());
    home->menu()->entryButton(MenuEntry::Stock)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    home->menu()->entryButton(MenuEntry::Materials)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_FALSE(home->menu()->isOpen());
    auto* screen = home->currentScreen();
    ASSERT_TRUE(screen->isAncestorOf(focused()) || focused() == screen);

    // F2, the materials screen's key, through the shortcut path a real key takes.
    press(Qt::Key_F2);
    ASSERT_TRUE(waitFor([&] { return harness.navigator().dialogCount() == 1; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return harness.navigator().dialogCount() == 0; }));

    // With the focus back in the top bar, a click on the screen's bare background brings it in.
    menuButton->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(screen, Qt::LeftButton, {},
                      QPoint(screen->width() - 2, screen->height() - 2));
    EXPECT_TRUE(screen->isAncestorOf(focused()) || focused() == screen);
    press(Qt::Key_F2);
    EXPECT_TRUE(waitFor([&] { return harness.navigator().dialogCount() == 1; }));
}
