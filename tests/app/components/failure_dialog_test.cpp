// The failure dialog from the keyboard: Enter repeats the work (the focus is on "Tentar
// novamente"), Escape and "Fechar" close without repeating, and a failure that repeating cannot
// mend offers only "Fechar", which Enter then presses.
#include "app/components/failure_dialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;

namespace {

// One keyboard case: whether a retry is offered, the key pressed on the focused button, how many
// retryRequested signals are expected, and the dialog result that should follow.
struct FailureKeyCase {
    const char* name;
    bool retryOffered;
    int key;
    int retries;
    int result;
};

} // namespace

TEST(FailureDialog, EnterRepeatsTheWorkAndEscapeOrFecharCloseWithoutIt) {
    const FailureKeyCase cases[] = {
        {"Enter on Tentar novamente", true, Qt::Key_Return, 1, Dialog::Accepted},
        {"keypad Enter", true, Qt::Key_Enter, 1, Dialog::Accepted},
        {"Escape", true, Qt::Key_Escape, 0, Dialog::Rejected},
        {"Enter without a retry presses Fechar", false, Qt::Key_Return, 0, Dialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailureDialog dialog(QStringLiteral("Recibo não impresso"),
                             QStringLiteral("A impressora não aceitou a impressão."),
                             QStringLiteral("Verifique se a impressora está ligada, com papel e "
                                            "conectada."));
        dialog.setRetryOffered(c.retryOffered);
        // The spy counts retryRequested emissions so each case can tell repeating from closing.
        QSignalSpy retried(&dialog, &FailureDialog::retryRequested);
        dialog.show();
        // The window must be exposed and active before focus is set; otherwise focusWidget() can
        // be null and the key would reach no button.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        dialog.setFocus();
        QWidget* focused = dialog.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused, c.retryOffered ? dialog.retryButton() : dialog.closeButton());
        EXPECT_EQ(dialog.retryButton()->isVisible(), c.retryOffered);
        // The key goes to whichever button holds the focus. Without a retry that is Fechar, so
        // Enter rejects and emits nothing.
        QTest::keyClick(focused, Qt::Key(c.key));
        EXPECT_EQ(retried.count(), c.retries);
        EXPECT_TRUE(dialog.isFinished());
        EXPECT_EQ(dialog.result(), c.result);
    }

    // Advice passed as {} leaves the advice text empty. Pressing Fechar still finishes the dialog
    // without a retry signal.
    FailureDialog closed(QStringLiteral("Cupom Fiscal não emitido"), QStringLiteral("x"), {});
    QSignalSpy retried(&closed, &FailureDialog::retryRequested);
    closed.closeButton()->click();
    EXPECT_EQ(retried.count(), 0);
    EXPECT_TRUE(closed.isFinished());
    EXPECT_TRUE(closed.advice().isEmpty());
}
