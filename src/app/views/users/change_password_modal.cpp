/*
 * Builds the change-password modal: three masked fields for the current password, the new one and
 * its repetition, above Cancelar and Confirmar. Cancelar rejects the dialog. Confirmar calls
 * `confirm`, which passes the current and new password to the dialog's own
 * `ChangePasswordController` only when both new entries match, and then accepts the dialog. Focus
 * goes to the current-password field after each show.
 */
#include "app/views/users/change_password_modal.h"

#include "app/controllers/change_password_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Makes one masked, styled password field with a placeholder and a 44 px minimum height; the
// stylesheet also gives it a thicker dark border while it has focus.
QLineEdit* passwordField(const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumHeight(44);
    // Hidden text is drawn as bullets (U+2022).
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; "
                                        "border: 1px solid #AEB8BF; border-radius: 6px; "
                                        "padding: 0 10px; font-size: 11pt; }"
                                        "QLineEdit:focus { border: 2px solid #00374B; }"));
    return field;
}

} // namespace

ChangePasswordModal::ChangePasswordModal(AppContext& context, QWidget* parent)
    : Dialog(parent), controller_(new ChangePasswordController(context, this)),
      current_(passwordField(QStringLiteral("Informe a senha atual"), this)),
      new_(passwordField(QStringLiteral("Informe a nova senha"), this)),
      confirmation_(passwordField(QStringLiteral("Confirme a nova senha"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      confirm_(new QPushButton(QStringLiteral("Confirmar"), this)) {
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
    for (auto* button : {cancel_, confirm_})
        button->setCursor(Qt::PointingHandCursor);
    actions->addWidget(cancel_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &ChangePasswordModal::confirm);
    // Focus given to the dialog itself is passed on to the current-password field.
    setFocusProxy(current_);
}

void ChangePasswordModal::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Deferred to the event loop so it runs after the show has been handled; with `current_` as
    // the context, the call is dropped if that field is destroyed first.
    QTimer::singleShot(0, current_, [field = current_] { field->setFocus(Qt::OtherFocusReason); });
}

void ChangePasswordModal::confirm() {
    // Skips a click that arrives after the dialog has already finished.
    if (isFinished())
        return;
    // A confirmation that differs sends nothing and says nothing.
    if (new_->text() == confirmation_->text())
        controller_->submit(current_->text(), new_->text());
    accept();
}

} // namespace pdv::app
