#include "app/views/sale/barcode_reader.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace pdv::app {

namespace {

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// A printable character typed without Ctrl, Alt or Meta (Shift and the keypad are fine).
bool isCharacter(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// Control, Alt and Meta start a shortcut; a scanner never presses them.
bool startsShortcut(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

bool isEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

BarcodeReader::BarcodeReader(QWidget* screen, std::function<bool(QWidget*)> emptyEnterIsCode)
    : QObject(screen), screen_(screen), emptyEnterIsCode_(std::move(emptyEnterIsCode)),
      holdTimer_(new QTimer(this)) {
    clock_.start();
    holdTimer_->setSingleShot(true);
    holdTimer_->setInterval(int(core::scannerHoldMs));
    connect(holdTimer_, &QTimer::timeout, this, [this] {
        if (rule_.timeout().releaseHeld)
            releaseHeld();
    });
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!replaying_ && !held_.empty())
            interrupt();
    });
    screen->installEventFilter(this);
    qApp->installEventFilter(this);
}

BarcodeReader::~BarcodeReader() {
    qApp->removeEventFilter(this);
}

bool BarcodeReader::isListening() const {
    return screen_ && screen_->isVisible();
}

bool BarcodeReader::isTextField(const QWidget* widget) {
    if (!widget || !widget->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

bool BarcodeReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == screen_ && event->type() == QEvent::Hide) {
        // Hidden, the screen reads nothing: what was held goes to its field.
        interrupt();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && !held_.empty()) {
        // A click ends any typing: what was held reaches its field first.
        interrupt();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && !held_.empty() && !replaying_) {
        // A shortcut acts before its key press reaches anyone, so what was held goes to its field
        // first, in order: Alt+1 in the payment dialog pays the amount typed just before it.
        // Characters and Enter are judged at their press, as they may be part of a code.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isModifierKey(key->key()) && !isCharacter(key) && !isEnter(key))
            interrupt();
        return false;
    }
    if (event->type() != QEvent::KeyPress || replaying_)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || !isListening() || receiver->window() != screen_->window())
        return false;
    // A keystroke travels up from the focused widget to its parents: it is read once, where it
    // starts.
    QWidget* focus = receiver->window()->focusWidget();
    if (focus ? receiver != focus : receiver != receiver->window())
        return false;
    return handleKey(focus, static_cast<QKeyEvent*>(event));
}

bool BarcodeReader::handleKey(QWidget* focus, QKeyEvent* event) {
    if (isModifierKey(event->key())) {
        // Shift before a capital letter belongs to the burst; Control, Alt or Meta end it.
        if (startsShortcut(event->key()))
            interrupt();
        return false;
    }
    const std::int64_t at =
        event->timestamp() ? std::int64_t(event->timestamp()) : std::int64_t(clock_.elapsed());
    const bool textField = isTextField(focus);
    // The code dialog's own field keeps what is scanned into it. A keystroke without a timestamp
    // was made by the program or a test tool, never by a scanner: a field gets it as it is.
    if (textField && (focus->property("barcodeField").toBool() || event->timestamp() == 0)) {
        interrupt();
        return false;
    }
    const auto place = textField ? core::KeyPlace::TextField : core::KeyPlace::Screen;
    if (isEnter(event)) {
        const bool empty = emptyEnterIsCode_ && emptyEnterIsCode_(focus);
        return apply(rule_.enter(place, at, empty), focus, event);
    }
    if (isCharacter(event))
        return apply(rule_.character(place, event->text().toStdString(), at), focus, event);
    return apply(rule_.interrupt(), focus, event);
}

bool BarcodeReader::apply(const core::KeyAction& action, QWidget* focus, QKeyEvent* event) {
    using Kind = core::KeyAction::Kind;
    if (action.releaseHeld)
        releaseHeld();
    switch (action.kind) {
    case Kind::Pass:
        return false;
    case Kind::Take:
        return true;
    case Kind::Hold:
        held_.push_back({event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                         event->timestamp()});
        heldTarget_ = focus;
        holdTimer_->start();
        return true;
    case Kind::Code: {
        held_.clear();
        holdTimer_->stop();
        QMetaObject::invokeMethod(
            this, [this, code = QString::fromStdString(action.code)] { emit codeRead(code); },
            Qt::QueuedConnection);
        return true;
    }
    }
    return false;
}

void BarcodeReader::releaseHeld() {
    holdTimer_->stop();
    const auto keys = std::move(held_);
    held_.clear();
    QPointer<QWidget> target = heldTarget_;
    replaying_ = true;
    for (const auto& key : keys) {
        if (!target)
            break;
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text, key.autoRepeat);
        press.setTimestamp(key.timestamp);
        QCoreApplication::sendEvent(target, &press);
    }
    replaying_ = false;
}

void BarcodeReader::interrupt() {
    if (rule_.interrupt().releaseHeld)
        releaseHeld();
}

} // namespace pdv::app
