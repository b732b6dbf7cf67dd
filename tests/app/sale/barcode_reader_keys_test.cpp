// The barcode reader under keystrokes as the window system delivers them: each stamped with its
// time, the shortcuts offered the key first (ShortcutOverride, then the shortcut map), the focused
// widget's press only when no shortcut took it. What a person typed reaches the field, in order,
// before any shortcut reads it; a scanner's burst still reads as a code.
#include "app/views/sale/barcode_reader.h"
#include "support/widget_helpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// A window whose screen holds a text field, with the reader listening and two shortcuts of the
// screen (Alt+1 and F10) that record the field's text when they fire.
struct ReaderWindow {
    QWidget window;
    QWidget* screen = new QWidget(&window);
    QLineEdit* field = new QLineEdit(screen);
    BarcodeReader* reader = new BarcodeReader(screen, {});
    QStringList fieldSeenByShortcut;
    QStringList codes;

    ReaderWindow() {
        (new QVBoxLayout(&window))->addWidget(screen);
        (new QVBoxLayout(screen))->addWidget(field);
        for (const QKeySequence& key :
             {QKeySequence(Qt::ALT | Qt::Key_1), QKeySequence(Qt::Key_F10)}) {
            auto* shortcut = new QShortcut(key, screen);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(shortcut, &QShortcut::activated, screen,
                             [this] { fieldSeenByShortcut << field->text(); });
        }
        QObject::connect(reader, &BarcodeReader::codeRead, screen,
                         [this](const QString& code) { codes << code; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }

    // One key at `at` milliseconds, delivered as the window system does it.
    void deliver(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint64 at) {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        if (!qt_sendShortcutOverrideEvent(target, at, key, modifiers, text)) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            press.setTimestamp(at);
            QCoreApplication::sendEvent(target, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        release.setTimestamp(at + 1);
        QCoreApplication::sendEvent(target, &release);
    }

    // Digits `gapMs` apart from `at`; gives the time of the next key.
    quint64 typeDigits(const QString& digits, quint64 at, int gapMs) {
        for (const QChar digit : digits) {
            deliver(Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit), at);
            at += quint64(gapMs);
        }
        return at;
    }
};

struct ShortcutAfterTyping {
    const char* what;
    const char* digits;
    int gapMs;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool modifierPressSeen; // the Alt key's own press arrives before Alt+1
};

} // namespace

TEST(BarcodeReaderKeys, AShortcutReadsEverythingTypedBeforeItAndNothingArrivesAfter) {
    const ShortcutAfterTyping cases[] = {
        {"a person at 70 ms, Alt, then Alt+1", "500", 70, Qt::Key_1, Qt::AltModifier, true},
        {"a person at 70 ms, Alt+1 alone", "2000", 70, Qt::Key_1, Qt::AltModifier, false},
        {"scanner-fast digits, then F10", "2000", 5, Qt::Key_F10, Qt::NoModifier, false},
        {"scanner-fast digits, Alt, then Alt+1", "74", 5, Qt::Key_1, Qt::AltModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderWindow w;
        quint64 at = w.typeDigits(QString::fromLatin1(c.digits), 100000, c.gapMs);
        if (c.modifierPressSeen) {
            w.deliver(Qt::Key_Alt, Qt::AltModifier, {}, at);
            at += quint64(c.gapMs);
        }
        w.deliver(c.key, c.modifiers, c.key == Qt::Key_1 ? QStringLiteral("1") : QString(), at);
        EXPECT_EQ(w.fieldSeenByShortcut, QStringList{QString::fromLatin1(c.digits)});
        EXPECT_EQ(w.reader->heldCount(), 0u);
        QTest::qWait(2 * int(pdv::core::scannerHoldMs));
        settle();
        EXPECT_EQ(w.field->text(), QString::fromLatin1(c.digits)) << "nothing came afterwards";
        EXPECT_TRUE(w.codes.isEmpty());
    }
}

TEST(BarcodeReaderKeys, AScannerBurstIntoTheFieldStillReadsAsACode) {
    ReaderWindow w;
    const quint64 at = w.typeDigits(QStringLiteral("7891020304055"), 100000, 3);
    w.deliver(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), at);
    EXPECT_TRUE(waitFor([&] { return !w.codes.isEmpty(); }));
    EXPECT_EQ(w.codes, QStringList{QStringLiteral("7891020304055")});
    EXPECT_EQ(w.field->text(), QString()) << "the code is the reader's, not the field's";
    EXPECT_TRUE(w.fieldSeenByShortcut.isEmpty());
}
