/*
 * Builds the sign-in screen on a LoginCard: user and password fields, the "Entrar" button, the
 * forgotten-password link, and muted version and environment lines. Each field edit is copied into
 * the LoginController as it happens. The controller's changed signal drives refresh, which sets
 * the submit button's busy state and action from whether the controller is loading. When the
 * controller asks for a company choice, a CompanySelectionDialog holding the companies from a
 * fresh ApplicationController is pushed on the navigator.
 */
#include "app/views/login/login_page.h"

#include "app/application/app_context.h"
#include "app/application/main_window.h"
#include "app/components/dorvanel_submit_button.h"
#include "app/components/dorvanel_text_form_field.h"
#include "app/controllers/application_controller.h"
#include "app/controllers/login_controller.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "app/views/login/login_card.h"
#include "app/views/set_company/company_selection_dialog.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

// The controller is created first, with the page as its parent, because the field lambdas and
// connections below all reach it through `controller_`.
LoginPage::LoginPage(AppContext& context, QWidget* parent)
    : QWidget(parent), controller_(new LoginController(context, this)) {
    setObjectName(QStringLiteral("loginPage"));
    MainWindow::markSignInPage(this);
    auto* card = new LoginCard(this);
    auto* column = card->column();

    email_ = new DorvanelTextFormField(QStringLiteral("Usuário"), theme::accent, theme::primary,
                                       Qt::white, {}, card);
    password_ = new DorvanelTextFormField(
        QStringLiteral("Senha"), theme::accent, theme::primary, Qt::white,
        [this](const QString&) {
            // Enter in the password field submits, but not while a submission is loading, so a
            // repeated Enter does not send a second request.
            if (!controller_->isLoading())
                controller_->submit();
        },
        card);
    submit_ =
        new DorvanelSubmitButton(QStringLiteral("Entrar"), theme::primary, theme::disabled, card);
    forget_ = new QPushButton(QStringLiteral("Esqueceu a senha?"), card);
    forget_->setProperty("role", "text");
    forget_->setCursor(Qt::PointingHandCursor);
    version_ = new QLabel(QStringLiteral("Versão: ") + context.version, card);
    version_->setProperty("role", "muted");
    version_->setAlignment(Qt::AlignCenter);
    // The environment comes from the session store; when no value is stored, the label is empty.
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

    // Text only flows from the fields into the controller; nothing here writes the controller's
    // values back into the fields.
    connect(email_, &DorvanelTextFormField::textChanged, this,
            [this](const QString& text) { controller_->email = text; });
    connect(password_, &DorvanelTextFormField::textChanged, this,
            [this](const QString& text) { controller_->password = text; });
    connect(forget_, &QPushButton::clicked, this, [this] { controller_->goToForgetPassword(); });
    connect(controller_, &LoginController::changed, this, &LoginPage::refresh);
    // `context` is captured by reference, so the AppContext must outlive this page. The company
    // list is read when the signal fires, not when the page is built.
    connect(controller_, &LoginController::companyChoiceNeeded, this, [this, &context] {
        context.navigator.push(
            new CompanySelectionDialog(context, ApplicationController(context).getCompanies()));
    });
    // This first call sets the button from the controller's current state instead of waiting for
    // the first changed signal.
    refresh();
}

void LoginPage::refresh() {
    const bool loading = controller_->isLoading();
    submit_->setBusy(loading);
    // While loading, the button shows busy and has no action, so a click cannot start a second
    // submission. The submit action returns when loading ends.
    if (loading)
        submit_->setAction({});
    else
        submit_->setAction([this] { controller_->submit(); });
}

} // namespace pdv::app
