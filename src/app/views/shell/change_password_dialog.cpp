/*
 * Builds the password-change dialog from three masked fields and two buttons, and drives a
 * ChangePasswordController. Confirm compares the new password with its confirmation here and only
 * then submits the current and new passwords. The controller's `changed` signal toggles the
 * confirm button while a request is loading, and `finished` clears the fields and accepts only on
 * success. Focus starts on the current-password field.
 */
#include "app/views/shell/change_password_dialog.h"

#include "app/application/app_context.h"
#include "app/components/initial_focus.h"
#include "app/controllers/change_password_controller.h"
#include "app/navigation/feedback.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// All three fields come from here: masked echo, 44 px tall, and a border that thickens to the
// primary colour on focus.
QLineEdit* passwordField(const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumHeight(44);
    // Hidden text is drawn as bullets (U+2022).
    field->setStyleSheet(theme::sheet("QLineEdit { lineedit-password-character: 8226; "
                                      "border: 1px solid {fieldBorder}; border-radius: 6px; "
                                      "padding: 0 10px; font-size: 11pt; }"
                                      "QLineEdit:focus { border: 2px solid {primary}; }"));
    return field;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(AppContext& context, QWidget* parent)
    : Dialog(parent), context_(context), controller_(new ChangePasswordController(context, this)),
      current_(passwordField(QStringLiteral("Informe a senha atual"), this)),
      new_(passwordField(QStringLiteral("Informe a nova senha"), this)),
      confirmation_(passwordField(QStringLiteral("Confirme a nova senha"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      confirm_(new QPushButton(QStringLiteral("Confirmar"), this)) {
    // A click beside the dialog must not throw away what was typed: only "Cancelar" and Escape
    // close it.
    setDismissible(false);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("ALTERAR SENHA"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(current_);
    layout->addWidget(new_);
    layout->addWidget(confirmation_);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    cancel_->setProperty("role", "text");
    confirm_->setProperty("role", "primary");
    confirm_->setDefault(true); // Enter from the last field sends
    for (auto* button : {cancel_, confirm_})
        button->setCursor(Qt::PointingHandCursor);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &ChangePasswordDialog::confirm);
    connect(controller_, &ChangePasswordController::changed, this, [this] {
        // Runs on every controller change, so the button comes back as soon as loading ends,
        // whatever the outcome.
        const bool busy = controller_->isLoading();
        if (busy && confirm_->hasFocus())
            confirmation_->setFocus(Qt::OtherFocusReason); // not lost with the disabled button
        confirm_->setEnabled(!busy);
    });
    connect(controller_, &ChangePasswordController::finished, this, [this](bool succeeded) {
        if (!succeeded)
            return; // the failure message is over the dialog, which keeps what was typed
        // The typed passwords are wiped from the widgets before the dialog closes.
        for (auto* field : {current_, new_, confirmation_})
            field->clear();
        accept();
    });
    // Focus given to the dialog itself is forwarded to the current-password field.
    setFocusProxy(current_);
    focusWhenShown(current_);
}

void ChangePasswordDialog::confirm() {
    // A repeat click while a request is out, or a call after the dialog has closed, does nothing.
    if (isFinished() || controller_->isLoading())
        return;
    // Only equality is checked: "abc" against "abd" warns, while two empty fields match and go on
    // to the controller.
    if (new_->text() != confirmation_->text()) {
        // Nothing is sent; the dialog stays with what was typed.
        showWarning(context_.navigator, QStringLiteral("As senhas não conferem."));
        return;
    }
    // The confirmation is not sent; only the current and new passwords reach the controller.
    controller_->submit(current_->text(), new_->text());
}

} // namespace pdv::app
