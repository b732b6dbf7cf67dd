// The notice frame: its lines show text as written (a name with markup is not read as markup), the
// buttons stand on their side in the order they were added, and Enter presses the button that has
// the focus.
#include "app/components/notice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;

TEST(NoticeDialog, LinesArePlainTextAndButtonsStandOnTheirSideInOrder) {
    NoticeDialog dialog(QStringLiteral("Venda não confirmada"));
    QLabel* line = dialog.addLine(QStringLiteral("Cliente <b>Ana</b> & filhos"));
    auto* close =
        dialog.addButton(QStringLiteral("Fechar"), kit::Tone::Text, NoticeDialog::Side::Left);
    auto* main = dialog.addButton(QStringLiteral("Continuar"), kit::Tone::Primary);
    auto* again =
        dialog.addButton(QStringLiteral("Consultar"), kit::Tone::Text, NoticeDialog::Side::Left);
    auto* last = dialog.addButton(QStringLiteral("Finalizar"), kit::Tone::Primary);
    dialog.setFocusProxy(main);
    dialog.resize(640, dialog.sizeHint().height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.title(), "Venda não confirmada");
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    EXPECT_EQ(line->text(), "Cliente <b>Ana</b> & filhos");
    EXPECT_LT(close->x(), again->x());
    EXPECT_LT(again->geometry().right() + 40, main->x()) << "the two sides are apart";
    EXPECT_LT(main->x(), last->x());
    EXPECT_EQ(close->property("role").toString(), "text");
    EXPECT_EQ(main->property("role").toString(), "primary");

    dialog.activateWindow();
    dialog.setFocus();
    ASSERT_EQ(dialog.focusWidget(), main);
    QSignalSpy pressed(main, &QPushButton::clicked);
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}
