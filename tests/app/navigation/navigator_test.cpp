#include "app/application/main_window.h"
#include "app/navigation/feedback.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/navigation/success_card.h"
#include "app/navigation/warning_dialog.h"
#include "support/widget_helpers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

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

    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->topDialog(), lower);
    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->dialogCount(), 0);
    EXPECT_TRUE(navigator->pop());
    EXPECT_EQ(navigator->currentPage()->objectName(), "first");
    EXPECT_FALSE(navigator->pop()); // the first page stays

    navigator->pushPage(page("again"));
    showErrorDialog(*navigator, "x");
    navigator->popToFirst();
    settle();
    EXPECT_EQ(navigator->pageCount(), 1);
    EXPECT_EQ(navigator->dialogCount(), 0);
}

TEST_F(NavigatorTest, ReplacePageKeepsThePagesBelow) {
    navigator->replaceAll(page("first"));
    navigator->pushPage(page("second"));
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
    QTest::keyClick(warning, Qt::Key_Escape);
    EXPECT_TRUE(warning->isFinished());
    EXPECT_EQ(navigator->dialogCount(), 0);

    QPointer<Dialog> outside = showErrorDialog(*navigator, "falhou");
    settle();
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
    QTest::mouseClick(card->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(navigator->topDialog(), card.data());
    EXPECT_TRUE(waitFor([&] { return navigator->dialogCount() == 0; }, 2000));
    settle();
    EXPECT_TRUE(card.isNull());
}

TEST_F(NavigatorTest, ACardClosedEarlyLeavesNoTimerBehind) {
    navigator->replaceAll(page("first"));
    QPointer<SuccessCard> card = showSuccess(*navigator, "Feito", 100);
    int finishedCount = 0;
    QObject::connect(card, &Dialog::finished, [&] { ++finishedCount; });
    navigator->pop();
    settle();
    ASSERT_TRUE(card.isNull());
    QTest::qWait(200); // the card's timer would have fired by now
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(NavigatorTest, MessageBarShowsAtTheBottomAndHidesItself) {
    navigator->replaceAll(page("first"));
    navigator->showMessage("Cupom impresso", 150);
    auto* bar = navigator->messageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "Cupom impresso");
    EXPECT_GT(bar->geometry().top(), window->height() / 2);
    EXPECT_TRUE(waitFor([&] { return !bar->isVisible(); }, 2000));
}
