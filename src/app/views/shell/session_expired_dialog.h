#pragma once

#include "app/navigation/dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

class ProgressButton;
class LabelledTextField;

// The sign-in over the shell when the session ended: "Sua sessão expirou. Entre novamente.", the
// "Usuário" and "Senha" fields, "Entrar" (also Enter in "Senha") and "Sair" (back to the sign-in
// screen). Nothing beneath it is touched: signed in again as the same operator and unit, the
// shell, its screen and its cart are as they were. It cannot be closed any other way (a click
// beside it and Escape do nothing).
class SessionExpiredDialog : public Dialog {
    Q_OBJECT
public:
    explicit SessionExpiredDialog(QWidget* parent = nullptr);

    LabelledTextField* emailField() const { return email_; }
    LabelledTextField* passwordField() const { return password_; }
    ProgressButton* submitButton() const { return submit_; }
    QPushButton* signOutButton() const { return signOut_; }
    QString message() const;
    QString failureText() const;

    void setBusy(bool busy);
    // The sign-in failed: "Email e/ou senha inválido" under the fields, which keep their text.
    void showFailure(const QString& text);

signals:
    void signInRequested(const QString& email, const QString& password);
    void signOutRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void submit();

    QLabel* message_;
    LabelledTextField* email_;
    LabelledTextField* password_;
    QLabel* failure_;
    ProgressButton* submit_;
    QPushButton* signOut_;
};

} // namespace pdv::app
