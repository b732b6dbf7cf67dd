#pragma once

// What the sale screen's tests share: the program signed in as the one-unit demo cashier with the
// sale screen on show, and keystrokes as a person or a scanner sends them (each with its
// timestamp, which is what the barcode reader reads).
#include "app/components/amount_line_edit.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/cart_table_view.h"
#include "app/views/sale/people_card.h"
#include "app/views/sale/quick_items_area.h"
#include "app/views/sale/sale_bottom_bar.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/home_page.h"
#include "support/app_harness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace pdv::app::test_support {

// Demo barcodes (unit 1): shampoo and conditioner, and the weighed coffee whose code starts with
// zeros.
inline const QString kShampooCode = QStringLiteral("7891020304055");
inline const QString kConditionerCode = QStringLiteral("7891020304062");
inline const QString kCoffeeCode = QStringLiteral("0020001000007");

// The cashier's sale screen once its catalogue and its cash check have answered.
inline SalesPage*
openSaleScreen(AppHarness& harness,
               AppHarness::OpeningDialog openRegister = AppHarness::OpeningDialog::Close) {
    auto* home = harness.signInToShell(QStringLiteral("caixa@kavrin.com.br"), {}, openRegister);
    if (!home)
        return nullptr;
    auto* page = qobject_cast<SalesPage*>(home->currentScreen());
    if (!page)
        return nullptr;
    harness.window().activateWindow();
    waitFor([&] { return !page->cardProducts().empty() && !page->cashierCheck().empty(); }, 10000);
    settle();
    return page;
}

inline QWidget* focused(AppHarness& harness) {
    QWidget* focus = harness.window().focusWidget();
    return focus ? focus : &harness.window();
}

// One key, pressed and released at `at` milliseconds, to whatever has the focus.
inline void sendKey(AppHarness& harness, int key, const QString& text, quint64 at,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    press.setTimestamp(at);
    QCoreApplication::sendEvent(focused(harness), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(at + 1);
    QCoreApplication::sendEvent(focused(harness), &release);
}

inline int keyOf(QChar c) {
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter())
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return c.unicode();
}

// A clock for the keystrokes' timestamps, far from any earlier burst.
struct KeyClock {
    quint64 now = 100000;
    void pause(quint64 milliseconds = 1000) { now += milliseconds; }
};

// Characters `gapMs` apart, then (when `enter`) an Enter `gapMs` later.
inline void typeKeys(AppHarness& harness, KeyClock& clock, const QString& text, int gapMs,
                     bool enter = false) {
    for (const QChar c : text) {
        sendKey(harness, keyOf(c), QString(c), clock.now);
        clock.now += quint64(gapMs);
    }
    if (enter) {
        sendKey(harness, Qt::Key_Return, QStringLiteral("\r"), clock.now);
        clock.now += quint64(gapMs);
    }
    clock.pause();
}

// A scanner: the whole code 3 ms a character, then Enter.
inline void scanCode(AppHarness& harness, KeyClock& clock, const QString& code) {
    typeKeys(harness, clock, code, 3, true);
}

inline void pressKey(AppHarness& harness, KeyClock& clock, int key, const QString& text = {}) {
    sendKey(harness, key, text, clock.now);
    clock.pause(300);
}

// A dialog the navigator ended (and may already have deleted).
template <class T> bool isClosed(const QPointer<T>& dialog) {
    return !dialog || dialog->isFinished();
}

inline std::size_t barcodeRequests(AppHarness& harness) {
    return harness.http.matching("/private/v1/products/get_product_by_barcode").size();
}

inline const core::CartRow& rowAt(SalesPage* page, int row) {
    return page->cartModel()->cart().rows()[std::size_t(row)];
}

} // namespace pdv::app::test_support
