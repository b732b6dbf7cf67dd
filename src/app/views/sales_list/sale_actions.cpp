#include "app/views/sales_list/sale_actions.h"

#include "app/application/app_context.h"
#include "app/navigation/navigator.h"

namespace pdv::app::sales_list {

// The sale flow's controller (cancellation) and e-mail dialog are not part of the program yet:
// until they are, the list says so instead of pretending.
void cancelSale(AppContext& context, const core::Sale& sale, const QString&,
                std::function<void()>) {
    context.navigator.showMessage(
        QStringLiteral("O cancelamento da venda %1 ainda não está disponível.")
            .arg(sale.id.value_or(0)));
}

void openEmail(AppContext& context, std::int64_t saleId) {
    context.navigator.showMessage(
        QStringLiteral("O envio por e-mail da venda %1 ainda não está disponível.").arg(saleId));
}

} // namespace pdv::app::sales_list
