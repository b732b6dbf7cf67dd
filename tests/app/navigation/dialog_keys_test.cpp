// Enter and Escape in the program's dialogs, through the path a real key takes (the shortcuts
// first, then the focused widget): Enter presses the focused button, else the default one; a
// form sends from its last field and moves on from an earlier one; a question confirms with
// Enter and cancels with Escape.
#include "app/application/main_window.h"
#include "app/navigation/dialog.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "support/widget_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pdv::app;
using pdv::app::test_support::settle;

namespace {

// Shows a real window, with one page under the navigator, and waits until the window is active.
// Key events sent through the focused widget only behave as real keys once the window holds the
// focus.
class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->resize(900, 700);
        navigator = new Navigator(window.get(), window->pages());
        navigator->replaceAll(new QLabel(QStringLiteral("page")));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Sends the key to whatever has the focus, as a real key would, then settles so any handling
    // that runs after the key has finished. The ASSERT only leaves press itself, not the test.
    static void press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        settle();
    }

    std::unique_ptr<MainWindow> window;
    Navigator* navigator = nullptr;
};

// Two fields, "Cancelar", the default "Enviar" and a choice, counting what each button did.
struct TwoFieldForm : Dialog {
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* last = new QLineEdit(this);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    QPushButton* send = new QPushButton(QStringLiteral("Enviar"), this);
    QPushButton* choice = new QPushButton(QStringLiteral("Visa"), this); // checkable: a choice
    int sent = 0;
    int cancelled = 0;

    // The layout order fixes the focus order. The focus proxy makes focusing the dialog land in
    // the first field.
    TwoFieldForm() {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(last),
                                static_cast<QWidget*>(cancel), static_cast<QWidget*>(send),
                                static_cast<QWidget*>(choice)})
            layout->addWidget(widget);
        choice->setCheckable(true);
        // Enter presses this button when no other button has the focus.
        send->setDefault(true);
        connect(send, &QPushButton::clicked, this, [this] { ++sent; });
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancelled; });
        setFocusProxy(first);
    }
};

} // namespace

TEST_F(DialogKeysTest, EnterMovesThroughTheFieldsSendsFromTheLastAndPressesAFocusedButton) {
    auto* form = new TwoFieldForm;
    navigator->push(form);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), form->first);

    // Return in an earlier field only moves the focus; sent stays zero.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->last) << "an earlier field moves on";
    EXPECT_EQ(form->sent, 0);
    // The keypad Enter sends just as Return does.
    press(Qt::Key_Enter);
    EXPECT_EQ(form->sent, 1) << "the last field sends";

    // A focused button takes Enter even though Enviar is the default.
    form->cancel->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(form->cancelled, 1) << "a focused button is the one pressed";
    EXPECT_EQ(form->sent, 1);

    // The choice is checkable. Enter checks it and then also presses the default, so sent becomes
    // 2.
    form->choice->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(form->choice->isChecked()) << "a choice is picked";
    EXPECT_EQ(form->sent, 2) << "and the dialog goes on as from a field";
}

TEST_F(DialogKeysTest, AQuestionConfirmsWithEnterAndCancelsWithEscape) {
    int confirmed = 0;
    // QPointer because the finished dialog may already be deleted. The checks therefore accept
    // either null or finished.
    QPointer<QuestionDialog> question =
        new QuestionDialog(QStringLiteral("Deseja descartar os pagamentos informados?"),
                           [&confirmed] { ++confirmed; });
    navigator->push(question);
    settle();
    // The question puts the focus on its default OK button, so Enter confirms.
    EXPECT_EQ(QApplication::focusWidget(), question->okButton()) << "the default has the focus";
    EXPECT_TRUE(question->okButton()->isDefault());
    press(Qt::Key_Escape);
    EXPECT_TRUE(!question || question->isFinished());
    EXPECT_EQ(confirmed, 0);

    question = new QuestionDialog(QStringLiteral("Deseja descartar os pagamentos informados?"),
                                  [&confirmed] { ++confirmed; });
    navigator->push(question);
    settle();
    // Enter presses the focused default button and runs the callback once. confirmed is not reset,
    // so 1 means this second question confirmed and the first did not.
    press(Qt::Key_Return);
    EXPECT_TRUE(!question || question->isFinished());
    EXPECT_EQ(confirmed, 1);
}
