#include "app/controllers/login_controller.h"

#include "app/application/app_context.h"
#include "app/controllers/application_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/views/home/home_page.h"
#include "app/views/login/forget_password_page.h"
#include "app/views/set_company/company_selection_dialog.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

LoginController::LoginController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void LoginController::submit() {
    if (loading_)
        return;
    setLoading(true);
    QPointer<LoginController> self(this);
    // The texts go as typed: no trimming, empty fields as empty texts.
    context_.api.signin(
        email.toStdString(), password.toStdString(), [self](core::ApiResult<bool> result) {
            if (!self)
                return; // the sign-in screen is gone
            if (result) {
                self->signedIn();
            } else {
                core::logLine("login", "sign-in failed: " + result.error().describe());
                self->failed();
            }
            self->setLoading(false);
        });
}

void LoginController::goToForgetPassword() {
    context_.navigator.replacePage(new ForgetPasswordPage(context_));
}

void LoginController::signedIn() {
    ApplicationController application(context_);
    const auto& companies = application.getCompanies();
    if (companies.size() > 1)
        context_.navigator.push(new CompanySelectionDialog(context_, companies));
    else
        context_.navigator.replaceAll(new HomePage(context_, 0));
}

void LoginController::failed() {
    showMessageDialog(context_.navigator, QStringLiteral("Login inválido"),
                      QStringLiteral("Email e/ou senha inválido"), QStringLiteral("Fechar"));
    context_.api.signout([](core::ApiResult<bool>) {});
}

void LoginController::setLoading(bool loading) {
    if (loading_ == loading)
        return;
    loading_ = loading;
    emit changed();
}

} // namespace pdv::app
