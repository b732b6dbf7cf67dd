#pragma once

#include "app/components/initial_focus.h"
#include "app/navigation/dialog.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::app {

// A dialog that asks for one value: a centred title, a muted line saying what to type, the field
// (focused each time the dialog is shown), the line that refuses a bad value, "FECHAR" and
// "CONFIRMAR". Enter in the field or "CONFIRMAR" checks the text with `accepts`: a refused text
// shows the refusal under the field and keeps the dialog (typing hides it again); an accepted one
// closes the dialog and calls `confirmed` once with the text. "FECHAR" or Escape closes it without
// calling back. Without `accepts` every text is taken.
class SingleFieldDialog : public Dialog {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QString prompt;  // the line under the title
        QString refusal; // shown under the field when `accepts` refuses the text
        // A unit after the field inside its border ("KG"); none: a plain outlined field.
        QString suffix;
        // Selected: the whole initial text is selected when shown, so the first key replaces it.
        InitialText initialText = InitialText::Keep;
    };
    using Accepts = std::function<bool(const QString& text)>;
    using Confirmed = std::function<void(const QString& text)>;

    // Takes `field` (with its own typing rule and initial text) into the dialog.
    SingleFieldDialog(const Setup& setup, QLineEdit* field, Accepts accepts, Confirmed confirmed,
                      QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }

private:
    void confirm();

    Accepts accepts_;
    Confirmed confirmed_;
    QString refusal_;
    QLineEdit* field_;
    QLabel* message_;
    QPushButton* close_;
    QPushButton* confirm_;
};

} // namespace pdv::app
