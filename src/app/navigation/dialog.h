#pragma once

#include <QFrame>

class QPushButton;

namespace pdv::app {

// A dialog shown inside the window over a dimmed layer (pushed through the Navigator). It ends with
// a result like a QDialog; Escape ends it as "back" (rejected). Whether a click on the dimmed
// layer outside it closes it is the dialog's choice.
//
// Enter presses the focused button (see installEnterPressesButtons). An Enter that its field
// leaves alone reaches the dialog: with a default button (QPushButton::setDefault), from the
// dialog's last text field it presses that button (a form sends from its last field), from an
// earlier one it moves to the next field; from anything else it presses the default button.
class Dialog : public QFrame {
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };

    explicit Dialog(QWidget* parent = nullptr);

    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool isDismissible() const { return dismissible_; }
    bool isFinished() const { return finished_; }
    int result() const { return result_; }
    // The button Enter presses when the focus is on no button: the visible, enabled one marked
    // default; none when there is none.
    QPushButton* defaultButton() const;

public slots:
    // Ends the dialog once; the Navigator then removes and deletes it.
    void done(int result);
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }

signals:
    void finished(int result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* nextTypingField(QWidget* from) const;

    bool dismissible_ = true;
    bool finished_ = false;
    int result_ = Rejected;
};

} // namespace pdv::app
