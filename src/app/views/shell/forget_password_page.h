#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;

namespace pdv::app {

struct AppContext;
class ProgressButton;
class LabelledTextField;
class ForgetPasswordController;

// The password-recovery screen: asks the backend to e-mail reset instructions (an empty e-mail is
// refused with a warning) and, once the operator has read that they were sent, goes back to the
// sign-in screen. Escape goes back to the sign-in screen.
class ForgetPasswordPage : public QWidget {
    Q_OBJECT
public:
    explicit ForgetPasswordPage(AppContext& context, QWidget* parent = nullptr);

    ForgetPasswordController* controller() const { return controller_; }
    LabelledTextField* emailField() const { return email_; }
    ProgressButton* sendButton() const { return send_; }
    QPushButton* backButton() const { return back_; }
    QToolButton* arrowBack() const { return arrow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    ForgetPasswordController* controller_;
    LabelledTextField* email_;
    ProgressButton* send_;
    QPushButton* back_;
    QToolButton* arrow_;
};

} // namespace pdv::app
