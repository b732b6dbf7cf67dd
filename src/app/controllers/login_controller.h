#pragma once

#include <QObject>
#include <QString>

namespace pdv::app {

struct AppContext;

// Signs the operator in and decides what follows: the company dialog when the answer lists several
// units, the home shell otherwise, the "Login inválido" dialog on any failure.
class LoginController : public QObject {
    Q_OBJECT
public:
    explicit LoginController(AppContext& context, QObject* parent = nullptr);

    QString email;
    QString password;

    bool isLoading() const { return loading_; }

    void submit();
    // Replaces the sign-in screen with the recovery screen.
    void goToForgetPassword();

signals:
    // The loading flag changed.
    void changed();

private:
    void signedIn();
    void failed();
    void setLoading(bool loading);

    AppContext& context_;
    bool loading_ = false;
};

} // namespace pdv::app
