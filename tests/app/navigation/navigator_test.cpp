/*
 * Tests the Navigator's page stack and dialog stack over a real, shown MainWindow. They cover
 * replacing, pushing and popping, the ways each kind of dialog closes, the timed success card and
 * the bottom message bar. They also check where the focus goes after a dialog ends. Each test gets
 * a fresh window and a navigator built on its pages widget, and page() names each page so
 * currentPage can be told apart by objectName. Widgets expected to disappear are held in QPointer
 * and checked after settle(), so the pending events have run first.
 */
#include "app/application/main_window.h"
#include "app/navigation/feedback.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/navigation/success_card.h"
#include "app/navigation/warning_dialog.h"
#include "support/widget_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pdv::app;
using pdv::app::test_support::settle;
using pdv::app::test_support::waitFor;

namespace {

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->resize(900, 700);
        navigator = new Navigator(window.get(), window->pages());
        window->show();
        // Only exposure is awaited here. The focus test activates the window itself, because focus
        // needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The object name repeats the label text so assertions can tell which page is current.
    QWidget* page(const QString& name) {
        auto* widget = new QLabel(name);
        widget->setObjectName(name);
        return widget;
    }

    std::unique_ptr<MainWindow> window;
    Navigator* navigator = nullptr;
};

} // namespace

TEST_F(NavigatorTest, ReplaceAllClearsPagesAndDialogs) {
    navigator->replaceAll(page("first"));
    navigator->pushPage(page("second"));
    QPointer<QWidget> second = navigator->currentPage();
    QPointer<MessageDialog> dialog = showErrorDialog(*navigator, "falhou");
    ASSERT_EQ(navigator->pageCount(), 2);
    ASSERT_EQ(navigator->dialogCount(), 1);

    // Replacing everything removes both pages and the dialog. Their QPointers read null once the
    // events have settled.
    navigator->replaceAll(page("third"));
    settle();
    EXPECT_EQ(navigator->pageCount(), 1);
    EXPECT_EQ(navigator->currentPage()->objectName(), "third");
    EXPECT_EQ(navigator->dialogCount(), 0);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(NavigatorTest, PopClosesTheTopDialogThenTheTopPage) {
    navigator->replaceAll(page("first"));
    navigator->pushPage(page("second"));
    auto* lower = showWarning(*navigator, "Campo obrigatório");
    auto* upper = showErrorDialog(*navigator, "falhou");
    EXPECT_EQ(navigator->topDialog(), upper);

    // Each pop closes the top dialog first, top down. Only when no dialog is left does it close
    // the top page.
    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->topDialog(), lower);
    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->dialogCount(), 0);
    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->currentPage()->objectName(), "first");
    // pop returns false and keeps the last remaining page.
    EXPECT_FALSE(navigator->pop()); // the first page stays

    navigator->pushPage(page("again"));
    showErrorDialog(*navigator, "x");
    // popToFirst clears the dialog and every page above the first in one call.
    navigator->popToFirst();
    settle();
    EXPECT_EQ(navigator->pageCount(), 1);
    EXPECT_EQ(navigator->dialogCount(), 0);
}

TEST_F(NavigatorTest, ReplacePageKeepsThePagesBelow) {
    navigator->replaceAll(page("first"));
    navigator->pushPage(page("second"));
    // Only the top page is swapped, so the count stays at 2.
    navigator->replacePage(page("other"));
    settle();
    EXPECT_EQ(navigator->pageCount(), 2);
    EXPECT_EQ(navigator->currentPage()->objectName(), "other");
}

TEST_F(NavigatorTest, DialogsCloseByTheirButtonByEscapeAndByAClickOutside) {
    navigator->replaceAll(page("first"));
    auto* message =
        showMessageDialog(*navigator, "Login inválido", "Email e/ou senha inválido", "Fechar");
    EXPECT_EQ(message->title(), "Login inválido");
    EXPECT_EQ(message->button()->text(), "Fechar");
    QTest::mouseClick(message->button(), Qt::LeftButton);
    EXPECT_EQ(navigator->dialogCount(), 0);

    auto* warning = showWarning(*navigator, "Informe o valor");
    EXPECT_EQ(warning->button()->text(), "OK");
    // Escape finishes the warning just as its OK button would.
    QTest::keyClick(warning, Qt::Key_Escape);
    EXPECT_TRUE(warning->isFinished());
    EXPECT_EQ(navigator->dialogCount(), 0);

    QPointer<Dialog> outside = showErrorDialog(*navigator, "falhou");
    settle();
    // The dialog's parent is the layer over the page. A click at (5, 5) hits the layer outside the
    // dialog and closes it.
    auto* layer = outside->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(navigator->dialogCount(), 0);
    settle();
    EXPECT_TRUE(outside.isNull());
}

TEST_F(NavigatorTest, SuccessCardIgnoresClicksOutsideAndClosesItselfAfterItsDelay) {
    navigator->replaceAll(page("first"));
    QPointer<SuccessCard> card = showSuccess(*navigator, "Caixa aberto com sucesso!", 150);
    settle();
    // The same outside click that closes an error dialog leaves the card on top.
    QTest::mouseClick(card->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(navigator->topDialog(), card.data());
    // The card closes itself after its 150 ms, well within the 2000 ms wait.
    EXPECT_TRUE(waitFor([&] { return navigator->dialogCount() == 0; }, 2000));
    settle();
    EXPECT_TRUE(card.isNull());
}

TEST_F(NavigatorTest, ACardClosedEarlyLeavesNoTimerBehind) {
    navigator->replaceAll(page("first"));
    QPointer<SuccessCard> card = showSuccess(*navigator, "Feito", 100);
    // A precise timer started after the card's and due later: once it fires, the card's own
    // timer would have fired too.
    QTimer pastTheCardsDelay;
    pastTheCardsDelay.setSingleShot(true);
    pastTheCardsDelay.setTimerType(Qt::PreciseTimer);
    pastTheCardsDelay.start(250);
    // Closes the card well before its 100 ms delay runs out.
    navigator->pop();
    settle();
    ASSERT_TRUE(card.isNull());
    // What a timer left behind would close is whatever is shown then: counted through the
    // navigator and a dialog that outlive the card.
    QPointer<Dialog> next = showWarning(*navigator, "Informe o valor");
    QSignalSpy dialogsChanged(navigator, &Navigator::dialogsChanged);
    QSignalSpy nextFinished(next.data(), &Dialog::finished);
    QSignalSpy waited(&pastTheCardsDelay, &QTimer::timeout);
    // When this fires, 250 ms have passed, which is past the card's delay.
    ASSERT_TRUE(waited.wait(2000));
    settle();
    EXPECT_EQ(navigator->topDialog(), next.data());
    EXPECT_EQ(nextFinished.count(), 0);
    // No signal and no finished warning means nothing the card left behind acted after it was
    // closed.
    EXPECT_EQ(dialogsChanged.count(), 0);
}

TEST_F(NavigatorTest, WhenADialogEndsTheFocusGoesBackOrToThePagesFirstField) {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* link = new QPushButton("Esqueceu a senha?", form);
    auto* first = new QLineEdit(form);
    auto* second = new QLineEdit(form);
    layout->addWidget(link);
    layout->addWidget(first);
    layout->addWidget(second);
    navigator->replaceAll(form);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Back to where it was, whichever way the dialog ends.
    for (const auto end : {Qt::Key_Escape, Qt::Key_Return}) {
        second->setFocus();
        auto* dialog = showErrorDialog(*navigator, "falhou");
        // While the dialog is open, the focus is inside it.
        ASSERT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), end); // Enter presses the focused "Fechar"
        EXPECT_TRUE(dialog->isFinished()) << end;
        EXPECT_EQ(QApplication::focusWidget(), second) << end;
    }

    // A dialog over a dialog gives the focus back to the one beneath.
    auto* lower = showWarning(*navigator, "Informe o valor");
    auto* upper = showErrorDialog(*navigator, "falhou");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(upper->isFinished());
    // Closing the upper dialog returns the focus to the lower dialog's button.
    EXPECT_EQ(QApplication::focusWidget(), lower->button());
    // Closes the lower dialog too, so the next part starts with only the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The widget that had it is gone: the page's first field gets it, so typing lands there.
    second->setFocus();
    showErrorDialog(*navigator, "falhou");
    // The widget that had the focus is hidden while the dialog is open, so the focus cannot return
    // to it.
    second->hide();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    EXPECT_EQ(first->text(), "abc");
}

TEST_F(NavigatorTest, MessageBarShowsAtTheBottomAndHidesItself) {
    navigator->replaceAll(page("first"));
    // The bar hides itself after 150 ms.
    navigator->showMessage("Cupom impresso", 150);
    auto* bar = navigator->messageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "Cupom impresso");
    // The bar's top edge lies in the lower half of the window.
    EXPECT_GT(bar->geometry().top(), window->height() / 2);
    EXPECT_TRUE(waitFor([&] { return !bar->isVisible(); }, 2000));
}
