/*
 * Declares the sign-in page. Its accessors hand out the controller and the widgets the constructor
 * creates, all of them children of the page or its card, so they live and die with it. Forward
 * declarations keep the Qt and application headers out of this one.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;
class ProgressButton;
class LabelledTextField;
class LoginController;

// The sign-in screen: the first screen of every run and the one sign-out returns to.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    // Needs the application context for the controller, the version text and the session's
    // environment.
    explicit LoginPage(AppContext& context, QWidget* parent = nullptr);

    // These return pointers owned by the page's Qt object tree; callers must not delete them.
    LoginController* controller() const { return controller_; }
    LabelledTextField* emailField() const { return email_; }
    LabelledTextField* passwordField() const { return password_; }
    ProgressButton* submitButton() const { return submit_; }
    QPushButton* forgetPasswordLink() const { return forget_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* environmentLabel() const { return environment_; }

private:
    void refresh();

    // A child of the page, created before the widgets that call into it.
    LoginController* controller_;
    LabelledTextField* email_;
    LabelledTextField* password_;
    ProgressButton* submit_;
    QPushButton* forget_;
    QLabel* version_;
    QLabel* environment_;
};

} // namespace pdv::app
