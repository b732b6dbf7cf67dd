#pragma once

#include <QObject>
#include <QString>

namespace pdv::app {

struct AppContext;

// Signs the operator in and decides what follows: the company dialog (which the sign-in screen
// shows when told) when the answer lists several units, the home shell otherwise, the "Login
// inválido" dialog on any failure. A sign-in waits its turn behind a company switch that is still
// running (both write the session's token and company): while one runs, the other is refused.
class LoginController : public QObject {
    Q_OBJECT
public:
    explicit LoginController(AppContext& context, QObject* parent = nullptr);

    QString email;
    QString password;

    // A sign-in (or a company switch) is running: "Entrar" waits.
    bool isLoading() const;

    void submit();
    // Replaces the sign-in screen with the recovery screen.
    void goToForgetPassword();

signals:
    // The loading flag changed.
    void changed();
    // The signed-in user works in several units: the company dialog must ask which.
    void companyChoiceNeeded();

private:
    void signedIn();
    void failed();

    AppContext& context_;
};

} // namespace pdv::app
