#pragma once

#include "app/components/busy_dialog.h"

#include <QString>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace pdv::app {

class MoneyField;
class RequestGate;
class Spinner;

// The cash register's amount dialogs (open, opening amount, withdrawal and top-up, expense,
// close): a bold centred title, a money field with the amount-typing rule, whatever fields the
// dialog adds, and the actions at the bottom right ("cancel" as a text button, "confirm" as the
// primary one; Enter in the amount field confirms unless the dialog has more to fill, Escape
// cancels).
//
// "confirm" reads the amount: an empty field shows `Setup::emptyText` (or counts as 0 where
// `emptyIsZero`), a text that is not one number shows `unreadableText`, and nothing is sent; nor
// is it while `checkFields` refuses. A readable amount goes to `send` once, while the dialog is
// ready (`isReady`); until the backend answers the dialog is busy and locked (the spinner shows,
// the buttons and fields refuse input, neither Escape nor a click beside it closes it). When the
// backend accepts, `whenAccepted` runs; on a refusal everything typed stays and the amount field
// takes the focus again. The amount field takes the focus each time the dialog is shown.
class AmountDialog : public BusyDialog {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QString label; // above the field; none when empty
        QString prefix = QStringLiteral("R$ ");
        QString placeholder; // inside the empty field
        QString initial;     // selected when shown, so typing replaces it
        QString cancelText = QStringLiteral("Fechar");
        QString confirmText = QStringLiteral("Confirmar");
        QString emptyText = unreadableText();
        bool emptyIsZero = false; // an empty field is 0 (the closing deposit)
        int minimumWidth = 380;
        int spacing = 16;
        bool enterConfirms = true; // Enter in the amount field presses "confirm"
    };
    using Done = std::function<void(bool accepted)>;

    // Every amount dialog's message for a text that is not an amount.
    static QString unreadableText() {
        return QStringLiteral("Informe um valor válido, por exemplo 150,00.");
    }

    explicit AmountDialog(const Setup& setup, QWidget* parent = nullptr);

    MoneyField* amountField() const { return amount_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool isBusy() const;

protected:
    // Sends `amount`; `done` (tied to this dialog) hears whether the backend accepted.
    virtual void send(double amount, Done done) = 0;
    // What an accepted amount does: closes the dialog unless overridden.
    virtual void whenAccepted() { accept(); }
    // What "cancel" (and Escape) does: closes the dialog unless overridden.
    virtual void cancel();
    // Whether "confirm" may send now (a dialog waiting for an answer of its own says no).
    virtual bool isReady() const { return true; }
    // Checks the dialog's own fields once the amount reads well, before anything is sent: a
    // dialog that refuses shows why beside the field and gives it the focus.
    virtual bool checkFields() { return true; }
    // The dialog's own fields follow the busy state here.
    virtual void busyChanged(bool /*busy*/) {}

    // The column between the title and the actions, holding the amount field; dialogs insert
    // their own fields around it.
    QVBoxLayout* fields() const { return fields_; }
    // Enables "confirm" again after `isReady` may have changed.
    void refreshActions();
    // Shows the spinner while the dialog waits for something else (a check it asked for).
    void setWaiting(bool waiting);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void setBusy(bool busy);

    Setup setup_;
    RequestGate* gate_;
    QVBoxLayout* fields_;
    MoneyField* amount_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    Spinner* spinner_;
    bool waiting_ = false;
};

} // namespace pdv::app
