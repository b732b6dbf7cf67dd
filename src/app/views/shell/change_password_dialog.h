#pragma once

#include "app/navigation/dialog.h"

class QLineEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class ChangePasswordController;

// "ALTERAR SENHA": the current password, the new one and its confirmation, all hidden. "Confirmar"
// sends the change only when the new password and its confirmation are equal; otherwise it warns
// "As senhas não conferem." and the dialog stays with what was typed. While the request runs the
// dialog stays open with "Confirmar" disabled; it closes on success and stays, with what was
// typed, after a failure. "Cancelar" and Escape close it; a click beside it does not.
class ChangePasswordDialog : public Dialog {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* currentField() const { return current_; }
    QLineEdit* newField() const { return new_; }
    QLineEdit* confirmationField() const { return confirmation_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    ChangePasswordController* controller() const { return controller_; }

private:
    void confirm();

    AppContext& context_;
    ChangePasswordController* controller_;
    QLineEdit* current_;
    QLineEdit* new_;
    QLineEdit* confirmation_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

} // namespace pdv::app
