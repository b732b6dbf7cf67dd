/*
 * Builds the sign-in screen on a LoginCard and ties it to a LoginController that the page creates
 * and owns. Each edit of "Usuário" and "Senha" is copied into the controller at once. "Entrar" and
 * Enter in "Senha" both call the controller's submit. The controller's changed signal drives
 * refresh, which shows the busy state and arms or disarms the button. When the controller asks for
 * a company choice, the page pushes a CompanySelectionDialog with the companies read at that
 * moment.
 */
#include "app/views/shell/login_page.h"

#include "app/application/app_context.h"
#include "app/application/main_window.h"
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/controllers/application_controller.h"
#include "app/controllers/login_controller.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/login_card.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

// The controller is created in the initialiser list, before any widget, because the field
// callbacks and connections below use it.
LoginPage::LoginPage(AppContext& context, QWidget* parent)
    : QWidget(parent), controller_(new LoginController(context, this)) {
    setObjectName(QStringLiteral("loginPage"));
    MainWindow::markSignInPage(this);
    auto* card = new LoginCard(this);
    auto* column = card->column();

    // No Enter action for "Usuário"; only "Senha" submits on Enter.
    email_ = new LabelledTextField(QStringLiteral("Usuário"), theme::accent, theme::primary,
                                   theme::surface, {}, card);
    password_ = new LabelledTextField(
        QStringLiteral("Senha"), theme::accent, theme::primary, theme::surface,
        [this](const QString&) {
            // While a sign-in is loading, Enter in "Senha" is ignored, so a second request is not
            // sent.
            if (!controller_->isLoading())
                controller_->submit();
        },
        card);
    submit_ = new ProgressButton(QStringLiteral("Entrar"), theme::primary, theme::disabled, card);
    forget_ = new QPushButton(QStringLiteral("Esqueceu a senha?"), card);
    forget_->setProperty("role", "text");
    forget_->setCursor(Qt::PointingHandCursor);
    version_ = new QLabel(QStringLiteral("Versão: ") + context.version, card);
    version_->setProperty("role", "muted");
    version_->setAlignment(Qt::AlignCenter);
    // With no environment stored in the session, the label is empty.
    environment_ =
        new QLabel(QString::fromStdString(
                       context.session.readText(core::session_keys::environment).value_or("")),
                   card);
    environment_->setProperty("role", "muted");
    environment_->setAlignment(Qt::AlignCenter);
    environment_->setStyleSheet(QStringLiteral("font-size: 8pt; letter-spacing: 1px;"));

    column->addWidget(email_);
    column->addWidget(password_);
    column->addSpacing(8);
    column->addWidget(submit_);
    column->addWidget(forget_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(version_);
    column->addWidget(environment_);

    // The controller always holds the fields' latest text, so submit reads what is on screen.
    connect(email_, &LabelledTextField::textChanged, this,
            [this](const QString& text) { controller_->email = text; });
    connect(password_, &LabelledTextField::textChanged, this,
            [this](const QString& text) { controller_->password = text; });
    connect(forget_, &QPushButton::clicked, this, [this] { controller_->goToForgetPassword(); });
    connect(controller_, &LoginController::changed, this, &LoginPage::refresh);
    // `context` is captured by reference, so it must outlive the page. The companies are read when
    // the signal arrives, not when the page is built.
    connect(controller_, &LoginController::companyChoiceNeeded, this, [this, &context] {
        context.navigator.push(
            new CompanySelectionDialog(context, ApplicationController(context).getCompanies()));
    });
    // The button has no action until this first refresh arms it.
    refresh();
}

void LoginPage::refresh() {
    const bool loading = controller_->isLoading();
    submit_->setBusy(loading);
    // While loading, the action is cleared, so clicks on the busy button do nothing. It is armed
    // again when the controller reports it is no longer loading.
    if (loading)
        submit_->setAction({});
    else
        submit_->setAction([this] { controller_->submit(); });
}

} // namespace pdv::app
