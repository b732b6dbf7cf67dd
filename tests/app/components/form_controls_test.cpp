/*
 * Checks the small form widgets by driving them with simulated mouse and key events.
 * LabelledTextField puts a line edit under a caption, hides its text behind an eye toggle only for
 * the "Senha" caption, and runs an optional callback with the text on Enter. ProgressButton stays
 * disabled until it is given an action. While busy, it swaps its caption for a spinning Spinner
 * and ignores clicks.
 */
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/components/spinner.h"
#include "support/widget_helpers.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pdv::app;

TEST(LabelledTextField, OnlySenhaHidesItsTextAndCarriesTheEye) {
    LabelledTextField password("Senha", Qt::gray, Qt::blue, Qt::white);
    LabelledTextField user("Usuário", Qt::gray, Qt::blue, Qt::white);
    EXPECT_TRUE(password.isObscured());
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);
    ASSERT_NE(password.eyeButton(), nullptr);
    password.show();
    // Each click on the eye flips the echo mode between Password and Normal. show() is needed for
    // the mouse click to reach the button.
    QTest::mouseClick(password.eyeButton(), Qt::LeftButton);
    EXPECT_FALSE(password.isObscured());
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(password.eyeButton(), Qt::LeftButton);
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);

    EXPECT_EQ(user.eyeButton(), nullptr);
    EXPECT_EQ(user.lineEdit()->echoMode(), QLineEdit::Normal);
    // setObscured(true) on a field without the eye leaves the echo mode Normal, so obscuring
    // depends on the caption and not only on this call.
    user.setObscured(true);
    EXPECT_EQ(user.lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST(LabelledTextField, EnterRunsTheActionWithTheText) {
    QString submitted;
    int runs = 0;
    LabelledTextField field("E-MAIL", Qt::gray, Qt::blue, Qt::white, [&](const QString& text) {
        submitted = text;
        ++runs;
    });
    field.show();
    QTest::keyClicks(field.lineEdit(), "ana@kavrin.com.br");
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(submitted, "ana@kavrin.com.br");

    LabelledTextField silent("Usuário", Qt::gray, Qt::blue, Qt::white);
    silent.show();
    QTest::keyClick(silent.lineEdit(), Qt::Key_Return); // no action: nothing happens
}

TEST(LabelledTextField, TheFirstFieldShownTakesTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new LabelledTextField("Usuário", Qt::gray, Qt::blue, Qt::white);
    auto* second = new LabelledTextField("Senha", Qt::gray, Qt::blue, Qt::white);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus arrives only after the window is activated, so the check polls with waitFor instead of
    // reading focusWidget() once.
    EXPECT_TRUE(
        pdv::app::test_support::waitFor([&] { return window.focusWidget() == first->lineEdit(); }));
}

TEST(ProgressButton, WithoutActionItIsDisabledAndBusyShowsTheSpinner) {
    int presses = 0;
    ProgressButton button("Entrar", Qt::darkBlue, Qt::gray);
    button.show();
    EXPECT_FALSE(button.isEnabled());
    button.setAction([&] { ++presses; });
    EXPECT_TRUE(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);

    button.setBusy(true);
    // The action is cleared while busy, and the click below adds no press. setBusy(false) later
    // brings back the caption "Entrar".
    button.setAction({});
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_TRUE(button.spinner()->isVisible());
    EXPECT_TRUE(button.spinner()->isSpinning());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);

    button.setBusy(false);
    EXPECT_EQ(button.text(), "Entrar");
    EXPECT_FALSE(button.spinner()->isSpinning());
}
