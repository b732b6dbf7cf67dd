/*
 * Builds the registers screen: a title above a LoadPanel that wraps the register list view. reload
 * fetches the registers from the API and switches the panel between loading, failure and content.
 * The panel's retry signal calls reload again. The list's requests open the details modal or the
 * reopen dialog on the navigator.
 */
#include "app/views/cashier/cashiers.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/navigation/navigator.h"
#include "app/views/cashier/cashier_details_modal.h"
#include "app/views/cashier/cashiers_list_view.h"
#include "app/views/cashier/reopen_cashier_dialog.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

Cashiers::Cashiers(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)), list_(new CashiersListView),
      panel_(new LoadPanel(list_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("CAIXAS"), this);
    title->setProperty("role", "title");
    layout->addWidget(title);
    layout->addWidget(panel_, 1);
    connect(panel_, &LoadPanel::retryRequested, this, &Cashiers::reload);
    connect(list_, &CashiersListView::detailsRequested, this, [this](const core::Cashier& c) {
        // A register without an id cannot be looked up, so the request is ignored.
        if (c.id)
            context_.navigator.push(new CashierDetailsModal(context_, *c.id));
    });
    connect(list_, &CashiersListView::reopenRequested, this,
            [this] { context_.navigator.push(new ReopenCashierDialog(context_)); });
    // Keyboard focus given to the screen goes straight to the list's table.
    setFocusProxy(list_->view());
    reload();
}

void Cashiers::reload() {
    panel_->showLoading();
    context_.api.getCashiers(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Cashier>> got) {
            if (!got) {
                // On failure the list keeps whatever it showed before; only the panel changes to
                // the failure state.
                core::logLine("cashier", "registers not loaded: " + got.error().describe());
                panel_->showFailure();
                return;
            }
            // The stored register id from the session is handed to the list along with the rows.
            list_->setCashiers(std::move(*got),
                               context_.session.readInt(core::session_keys::cashierID));
            panel_->showContent();
        }));
}

} // namespace pdv::app
