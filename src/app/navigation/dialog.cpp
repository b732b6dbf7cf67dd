/*
 * The ending and keyboard handling shared by every dialog. `done` ends the dialog a single time
 * and emits `finished`. `keyPressEvent` turns Escape into `reject`. It turns Enter into either a
 * move to the next typing field or a click on the default button.
 */
#include "app/navigation/dialog.h"

#include "app/navigation/ui_trace.h"

#include <QKeyEvent>
#include <QPushButton>

namespace pdv::app {

Dialog::Dialog(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#dialog { background: white; border-radius: 10px; }"));
}

// Because of `finished_`, a second `done` does nothing, so a dialog that was accepted and then
// rejected by the Navigator keeps its first result and emits `finished` once.
void Dialog::done(int result) {
    if (finished_)
        return;
    finished_ = true;
    result_ = result;
    traceUi("ended", this);
    emit finished(result);
}

namespace {

bool isTypingField(const QWidget* widget) {
    return widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox");
}

} // namespace

QPushButton* Dialog::defaultButton() const {
    const auto buttons = findChildren<QPushButton*>();
    for (auto* button : buttons) {
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled())
            return button;
    }
    return nullptr;
}

// Follows the focus chain from `from` and stops when it comes back round or reaches the dialog
// itself; only a visible, enabled line edit or spin box that Tab reaches counts.
QWidget* Dialog::nextTypingField(QWidget* from) const {
    for (QWidget* next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && isTypingField(next) && next->isVisibleTo(this) &&
            next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
        if (next == this)
            break; // the chain left the dialog's own widgets
    }
    return nullptr;
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is masked out so it acts like Return; Shift+Enter
    // or Ctrl+Enter go on to QFrame.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = defaultButton()) {
            QWidget* focus = window() ? window()->focusWidget() : nullptr;
            if (focus && isAncestorOf(focus) && isTypingField(focus)) {
                if (auto* next = nextTypingField(focus)) {
                    next->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            // A held Enter still moves from field to field, but only the first press clicks, so
            // holding the key sends once.
            if (!event->isAutoRepeat())
                button->click();
            return;
        }
    }
    QFrame::keyPressEvent(event);
}

} // namespace pdv::app
