#pragma once

#include "core/sale/barcode_keys.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QKeyEvent;
class QTimer;
class QWidget;

namespace pdv::app {

// The sale screen's barcode reader: it listens to the keyboard of the screen's window while the
// screen is visible (also under the dialogs opened over it) and reports each code read. Which
// keystrokes make a code is core::BarcodeKeyRule's: on the screen, characters within 200 ms of each
// other; in a dialog's text field, only a scanner's burst, so a person's typing always reaches the
// field (characters that might be a burst are held back for a few milliseconds and handed on, in
// order, as soon as they cannot be one). A text field marked with the property "barcodeField"
// (the code dialog's) is left alone: what is scanned into it is its own. A keystroke without a
// timestamp comes from the program or a test tool, not from a keyboard: a text field gets it at
// once, and on the screen it is timed by its arrival. A mouse click, a Control, Alt or Meta key
// and any shortcut (which Qt acts on before the key press is delivered) hand held characters to
// their field at once, so nothing typed is overtaken or lost.
class BarcodeReader : public QObject {
    Q_OBJECT
public:
    // `emptyEnterIsCode(focus)`: whether an Enter with nothing gathered on the screen reports an
    // empty code (the screen says so where nothing else would take the Enter).
    BarcodeReader(QWidget* screen, std::function<bool(QWidget* focus)> emptyEnterIsCode);
    ~BarcodeReader() override;

    bool isListening() const;
    std::size_t heldCount() const { return held_.size(); }

    // Whether a widget takes typed text (a line edit, a text editor, a spin box, an editable
    // combo box that is not read-only).
    static bool isTextField(const QWidget* widget);

signals:
    // A code read; reported on a later turn of the event loop, never inside the keystroke.
    void codeRead(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        quint64 timestamp;
    };

    bool handleKey(QWidget* receiver, QKeyEvent* event);
    bool apply(const core::KeyAction& action, QWidget* focus, QKeyEvent* event);
    void releaseHeld();
    void interrupt();

    QPointer<QWidget> screen_;
    std::function<bool(QWidget*)> emptyEnterIsCode_;
    core::BarcodeKeyRule rule_;
    std::vector<HeldKey> held_;
    QPointer<QWidget> heldTarget_;
    QTimer* holdTimer_;
    QElapsedTimer clock_;
    bool replaying_ = false;
};

} // namespace pdv::app
