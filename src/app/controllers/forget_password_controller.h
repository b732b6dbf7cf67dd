#pragma once

#include <QObject>
#include <QString>

namespace pdv::app {

struct AppContext;

// Asks the backend to e-mail password-reset instructions and says how it went. An empty e-mail is
// not sent: a warning asks for it. After "Email enviado" is closed the sign-in screen comes back.
class ForgetPasswordController : public QObject {
    Q_OBJECT
public:
    explicit ForgetPasswordController(AppContext& context, QObject* parent = nullptr);

    QString email;

    bool isLoading() const { return loading_; }

    void submit();
    // Replaces the recovery screen with a new sign-in screen.
    void goToLogin();

signals:
    void changed();

private:
    void setLoading(bool loading);

    AppContext& context_;
    bool loading_ = false;
};

} // namespace pdv::app
