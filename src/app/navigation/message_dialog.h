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

// A yes-or-no question: a blue question icon, an optional bold title, the question, "CANCELAR"
// and the button that goes ahead ("OK" unless named). That button is the default and has the
// focus, so Enter confirms and Escape cancels. `confirmed` runs after the dialog ended with it;
// the dialog is Accepted then, Rejected otherwise.
class QuestionDialog : public Dialog {
    Q_OBJECT
public:
    QuestionDialog(const QString& question, std::function<void()> confirmed,
                   QWidget* parent = nullptr);
    // A titled question whose going-ahead button says what it does ("SAIR", "TROCAR").
    QuestionDialog(const QString& title, const QString& question, const QString& confirm,
                   QWidget* parent = nullptr);

    QString title() const;
    QString question() const;
    QString text() const { return question(); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* confirmButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QuestionDialog(const QString& title, const QString& question, const QString& confirm,
                   std::function<void()> confirmed, QWidget* parent);

    QLabel* title_ = nullptr;
    QLabel* question_;
    QPushButton* cancel_;
    QPushButton* ok_;
};

} // namespace pdv::app
