/*
 * Declares the sign-in page widget. The public accessors hand out the controller and each field,
 * button and label the constructor builds, and the private refresh keeps the submit button in step
 * with the controller.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;
class DorvanelSubmitButton;
class DorvanelTextFormField;
class LoginController;

// The sign-in screen: the first screen of every run and the one sign-out returns to.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(AppContext& context, QWidget* parent = nullptr);

    LoginController* controller() const { return controller_; }
    DorvanelTextFormField* emailField() const { return email_; }
    DorvanelTextFormField* passwordField() const { return password_; }
    DorvanelSubmitButton* submitButton() const { return submit_; }
    QPushButton* forgetPasswordLink() const { return forget_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* environmentLabel() const { return environment_; }

private:
    // Sets the submit button's busy state and action from `controller_->isLoading()`. It runs once
    // at construction and again on each LoginController::changed.
    void refresh();

    // Created with the page as its Qt parent, so it lives and dies with the page.
    LoginController* controller_;
    DorvanelTextFormField* email_;
    DorvanelTextFormField* password_;
    DorvanelSubmitButton* submit_;
    QPushButton* forget_;
    QLabel* version_;
    QLabel* environment_;
};

} // namespace pdv::app
