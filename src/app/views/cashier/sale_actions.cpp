#include "app/views/cashier/sale_actions.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "core/log.h"

namespace pdv::app::sale_actions {

namespace {

// The sales-completion operations are not part of the program yet: say so rather than pretend.
void unavailable(AppContext& context, const char* what) {
    core::logLine("cashier", std::string("sale operation not available yet: ") + what);
    showMessageDialog(context.navigator, QStringLiteral("Indisponível"),
                      QStringLiteral("Esta operação ainda não está disponível."),
                      QStringLiteral("Fechar"));
}

} // namespace

void cancelSale(AppContext& context, const core::Sale&, const QString&,
                std::function<void(bool)> done) {
    unavailable(context, "cancelSale");
    if (done)
        done(false);
}

void emitNfe(AppContext& context, std::int64_t) {
    unavailable(context, "emitNfe");
}

void printCfe(AppContext& context, const core::Sale&) {
    unavailable(context, "printCfe");
}

void printCupom(AppContext& context, std::int64_t) {
    unavailable(context, "printCupom");
}

void openEmail(AppContext& context, std::int64_t) {
    unavailable(context, "EmailSendModal");
}

} // namespace pdv::app::sale_actions
