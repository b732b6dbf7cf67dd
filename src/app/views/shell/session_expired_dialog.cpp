/*
 * Builds the sign-in dialog shown over the shell and relays its input. submit clears any earlier
 * failure and emits signInRequested with the two fields' text. It does nothing while the button is
 * busy. Whoever handles that signal answers through setBusy and showFailure. "Sair" is forwarded
 * as signOutRequested. The dialog cannot be dismissed by clicking beside it, and it swallows
 * Escape, so it closes only by the handler's decision.
 */
#include "app/views/shell/session_expired_dialog.h"

#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

// Members are created in their declaration order. The "Senha" callback captures `this` but only
// runs on a later Enter, after construction.
SessionExpiredDialog::SessionExpiredDialog(QWidget* parent)
    : Dialog(parent),
      message_(new QLabel(QStringLiteral("Sua sessão expirou. Entre novamente."), this)),
      email_(new LabelledTextField(QStringLiteral("Usuário"), theme::accent, theme::primary,
                                   theme::surface, {}, this)),
      password_(new LabelledTextField(
          QStringLiteral("Senha"), theme::accent, theme::primary, theme::surface,
          [this](const QString&) { submit(); }, this)),
      failure_(new QLabel(this)),
      submit_(new ProgressButton(QStringLiteral("Entrar"), theme::primary, theme::disabled, this)),
      signOut_(new QPushButton(QStringLiteral("Sair"), this)) {
    setObjectName(QStringLiteral("sessionExpiredDialog"));
    // A click beside the dialog does not close it.
    setDismissible(false);
    setMinimumWidth(400);
    setMaximumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 18);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    // The icon is rendered at the screen's device pixel ratio so it stays sharp on high-density
    // displays.
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 48, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    message_->setProperty("role", "title");
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    layout->addWidget(message_);
    layout->addWidget(email_);
    layout->addWidget(password_);
    failure_->setObjectName(QStringLiteral("sessionExpiredFailure"));
    failure_->setStyleSheet(theme::sheet("color: {failureText};"));
    failure_->setAlignment(Qt::AlignCenter);
    // Hidden until showFailure; failureText reports nothing while it is hidden.
    failure_->hide();
    layout->addWidget(failure_);
    layout->addWidget(submit_);
    signOut_->setProperty("role", "text");
    signOut_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(signOut_, 0, Qt::AlignHCenter);
    submit_->setAction([this] { submit(); });
    // A signal-to-signal connection: the click is re-emitted as signOutRequested.
    connect(signOut_, &QPushButton::clicked, this, &SessionExpiredDialog::signOutRequested);
    // Focusing the dialog puts the cursor in "Usuário".
    setFocusProxy(email_->lineEdit());
}

QString SessionExpiredDialog::message() const {
    return message_->text();
}

QString SessionExpiredDialog::failureText() const {
    // After a new attempt hides the label, the old failure text is no longer reported.
    return failure_->isHidden() ? QString() : failure_->text();
}

void SessionExpiredDialog::setBusy(bool busy) {
    submit_->setBusy(busy);
    // "Sair" is disabled during a sign-in, so the dialog cannot be left mid-request.
    signOut_->setEnabled(!busy);
}

void SessionExpiredDialog::showFailure(const QString& text) {
    failure_->setText(text);
    failure_->show();
}

void SessionExpiredDialog::submit() {
    // Enter in "Senha" while busy is ignored, just like the disarmed button.
    if (submit_->isBusy())
        return;
    // The previous failure disappears as soon as a new attempt starts.
    failure_->hide();
    emit signInRequested(email_->text(), password_->text());
}

void SessionExpiredDialog::keyPressEvent(QKeyEvent* event) {
    // The session must be renewed (or left with "Sair"): Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key keeps the base dialog's handling.
    Dialog::keyPressEvent(event);
}

} // namespace pdv::app
