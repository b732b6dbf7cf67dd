// The single-field dialog from the keyboard: the field has the focus when the dialog is shown (its
// text selected when asked), Enter with a text the rule refuses shows the refusal and keeps the
// dialog until typing hides it, Enter with an accepted text closes it and calls back once with the
// text, and Escape or "FECHAR" close without calling back.
#include "app/components/single_field_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;

namespace {

struct SingleFieldRun {
    std::unique_ptr<SingleFieldDialog> dialog;
    QStringList confirmed;
};

std::unique_ptr<SingleFieldRun> showSingleField(const QString& initial, InitialText initialText) {
    auto run = std::make_unique<SingleFieldRun>();
    auto* field = new QLineEdit(initial);
    run->dialog = std::make_unique<SingleFieldDialog>(
        SingleFieldDialog::Setup{.title = QStringLiteral("Quantidade"),
                                 .prompt = QStringLiteral("Informe a quantidade"),
                                 .refusal = QStringLiteral("Por favor, insira um valor"),
                                 .initialText = initialText},
        field, [](const QString& text) { return text.toInt() > 0; },
        [confirmed = &run->confirmed](const QString& text) { confirmed->append(text); });
    run->dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(run->dialog.get()));
    run->dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    return run;
}

} // namespace

TEST(SingleFieldDialog, EnterSendsAnAcceptedTextOnceAndRefusesAnyOtherInPlace) {
    auto run = showSingleField(QStringLiteral("0"), InitialText::Keep);
    SingleFieldDialog& dialog = *run->dialog;
    EXPECT_FALSE(dialog.field()->hasSelectedText());
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isFinished());
    EXPECT_TRUE(dialog.message()->isVisible());
    EXPECT_EQ(dialog.message()->text(), "Por favor, insira um valor");
    EXPECT_TRUE(run->confirmed.isEmpty());

    QTest::keyClick(dialog.field(), Qt::Key_Backspace);
    EXPECT_FALSE(dialog.message()->isVisible()) << "typing hides the refusal";
    QTest::keyClicks(dialog.field(), QStringLiteral("3"));
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isFinished());
    EXPECT_EQ(dialog.result(), Dialog::Accepted);
    dialog.confirmButton()->click(); // a late click on a finished dialog sends nothing more
    EXPECT_EQ(run->confirmed, QStringList{QStringLiteral("3")});
}

TEST(SingleFieldDialog, ASelectedInitialTextIsReplacedByTheFirstKey) {
    auto run = showSingleField(QStringLiteral("12"), InitialText::Selected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->dialog->field()->selectedText() == "12"; }));
    QTest::keyClicks(run->dialog->field(), QStringLiteral("7"));
    EXPECT_EQ(run->dialog->field()->text(), "7");
    run->dialog->confirmButton()->click();
    EXPECT_EQ(run->confirmed, QStringList{QStringLiteral("7")});
}

TEST(SingleFieldDialog, EscapeAndFecharCloseWithoutCallingBack) {
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "FECHAR");
        auto run = showSingleField(QStringLiteral("5"), InitialText::Keep);
        if (byEscape)
            QTest::keyClick(run->dialog->field(), Qt::Key_Escape);
        else
            run->dialog->closeButton()->click();
        EXPECT_TRUE(run->dialog->isFinished());
        EXPECT_EQ(run->dialog->result(), Dialog::Rejected);
        EXPECT_TRUE(run->confirmed.isEmpty());
    }
}
