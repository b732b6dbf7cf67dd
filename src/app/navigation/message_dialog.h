#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace pdv::app {

// A dialog with a centred bold title, one text and one button that closes it ("Login inválido" /
// "Email e/ou senha inválido" / "Fechar", the "Erro" dialog, ...).
class MessageDialog : public Dialog {
    Q_OBJECT
public:
    MessageDialog(const QString& title, const QString& text, const QString& button,
                  QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    QPushButton* button() const { return button_; }

private:
    QLabel* title_;
    QLabel* text_;
    QPushButton* button_;
};

// A yes-or-no question: a blue question icon, the question, "CANCELAR" and "OK". "OK" is the
// default and has the focus, so Enter confirms and Escape cancels. `confirmed` runs after the
// dialog ended with "OK".
class QuestionDialog : public Dialog {
    Q_OBJECT
public:
    QuestionDialog(const QString& question, std::function<void()> confirmed,
                   QWidget* parent = nullptr);

    QString question() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* question_;
    QPushButton* cancel_;
    QPushButton* ok_;
};

} // namespace pdv::app
