/*
 * Builds the "CAIXAS" screen: a title above a LoadPanel that wraps the registers list, with a
 * LoadedList driving the panel's loading, empty and failure states. reload asks the shared
 * RegisterController for the registers and hands the result to the list together with the
 * controller's open register id. The list's two signals push either the details dialog or the
 * reopen dialog onto the navigator.
 */
#include "app/views/register/registers_screen.h"

#include "app/application/app_context.h"
#include "app/async/loaded_list.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/register/register_details_dialog.h"
#include "app/views/register/registers_list_view.h"
#include "app/views/register/reopen_register_dialog.h"
#include "core/log.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

RegistersScreen::RegistersScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), list_(new RegistersListView),
      panel_(new LoadPanel(list_, this)) {
    panel_->setEmptyText(QStringLiteral("Nenhum caixa encontrado."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 12);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("CAIXAS"), this);
    title->setProperty("role", "title");
    layout->addWidget(title);
    layout->addWidget(panel_, 1);
    loader_ = new LoadedList(panel_, "cashier", "registers", this);
    connect(list_, &RegistersListView::detailsRequested, this, [this](const core::Cashier& c) {
        // A register without an id is ignored, since the details dialog needs one to load.
        if (c.id)
            context_.navigator.push(new RegisterDetailsDialog(context_, *c.id));
    });
    connect(list_, &RegistersListView::reopenRequested, this,
            [this] { context_.navigator.push(new ReopenRegisterDialog(context_)); });
    // Focus goes to the table view, where the list's filter handles Enter and F4.
    setFocusProxy(list_->view());
    reload();
}

void RegistersScreen::reload() {
    auto controller = RegisterController::shared(context_);
    // openRegisterId is read when the list arrives, not when the request starts, so the reopen
    // rule compares against the session's register at that moment.
    loader_->load<std::vector<core::Cashier>>(
        [controller](auto answer) { controller->registers(std::move(answer)); },
        [this, controller](std::vector<core::Cashier> cashiers) {
            list_->setCashiers(std::move(cashiers), controller->openRegisterId());
        });
}

} // namespace pdv::app
