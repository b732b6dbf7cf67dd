/*
 * Builds the password-recovery screen inside a LoginCard and hands each action to
 * ForgetPasswordController. The e-mail field copies its text into the controller's `email` on each
 * change, and both the field's callback and the send button call the controller's submit. refresh,
 * rerun on every `changed`, removes the button's action while loading. The back button, the corner
 * arrow and Escape all call goToLogin.
 */
#include "app/views/shell/forget_password_page.h"

#include "app/application/main_window.h"
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/controllers/forget_password_controller.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/shell/login_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

ForgetPasswordPage::ForgetPasswordPage(AppContext& context, QWidget* parent)
    : QWidget(parent), controller_(new ForgetPasswordController(context, this)) {
    setObjectName(QStringLiteral("forgetPasswordPage"));
    MainWindow::markSignInPage(this);
    auto* card = new LoginCard(this);
    auto* column = card->column();

    auto* title = new QLabel(QStringLiteral("Esqueceu a senha?"), card);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    // This callback checks loading itself, since removing the send button's action does not reach
    // it.
    email_ = new LabelledTextField(
        QStringLiteral("E-MAIL"), theme::mutedText, theme::accent, theme::surface,
        [this](const QString&) {
            if (!controller_->isLoading())
                controller_->submit();
        },
        card);
    send_ = new ProgressButton(QStringLiteral("Enviar"), theme::primary, theme::disabled, card);
    back_ = new QPushButton(QStringLiteral("Voltar"), card);
    back_->setProperty("role", "outlined");
    back_->setCursor(Qt::PointingHandCursor);
    back_->setMinimumHeight(44);

    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(email_);
    column->addSpacing(4);
    column->addWidget(send_);
    column->addWidget(back_);

    // The arrow belongs to the page, not the card, so it sits at the page's corner; raise keeps it
    // drawn above the card.
    arrow_ = new QToolButton(this);
    arrow_->setProperty("role", "icon");
    arrow_->setIcon(icons::icon(Icon::ArrowBack, theme::primary, 26));
    arrow_->setIconSize(QSize(26, 26));
    arrow_->setFixedSize(44, 44);
    arrow_->setCursor(Qt::PointingHandCursor);
    arrow_->setToolTip(QStringLiteral("Voltar"));
    arrow_->raise();

    // Each keystroke updates the controller, so a submit always sees the field's current text.
    connect(email_, &LabelledTextField::textChanged, this,
            [this](const QString& text) { controller_->email = text; });
    connect(back_, &QPushButton::clicked, this, [this] { controller_->goToLogin(); });
    connect(arrow_, &QToolButton::clicked, this, [this] { controller_->goToLogin(); });
    connect(controller_, &ForgetPasswordController::changed, this, &ForgetPasswordPage::refresh);
    // Run once so the send button has its action before any `changed` arrives.
    refresh();
}

void ForgetPasswordPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Placed 16 px in from the top-right on every resize: a page 800 px wide puts the arrow at x =
    // 800 - 44 - 16 = 740.
    arrow_->move(width() - arrow_->width() - 16, 16);
}

void ForgetPasswordPage::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the screen as the arrow and "Voltar" do (a dialog over it takes its own).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        controller_->goToLogin();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ForgetPasswordPage::refresh() {
    // The label stays "Enviar"; the button is only disabled while the request is out.
    if (controller_->isLoading())
        send_->setAction({});
    else
        send_->setAction([this] { controller_->submit(); });
}

} // namespace pdv::app
