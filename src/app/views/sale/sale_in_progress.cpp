/*
 * Coordinates one sale screen's start, its journal writes and its lock, as a child of the page.
 * The constructor listens to the shared payment controller's post signals and defers start to the
 * event loop. start picks between checking posts in flight, offering recovery or settling at once.
 * Those paths lead to settled, which marks the start done, writes the cart, releases the lock and
 * lets the page add an appointment's sale. Until then, isLocked is true and cart changes are
 * neither written nor allowed.
 */
#include "app/views/sale/sale_in_progress.h"

#include "app/application/app_context.h"
#include "app/controllers/payment_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/payment/completion/recover_sale_dialog.h"
#include "app/views/sale/sales_page.h"
#include "core/log.h"

#include <QTimer>

namespace pdv::app {

SaleInProgress::SaleInProgress(AppContext& context, SalesPage& page)
    : QObject(&page), context_(context), page_(page),
      controller_(PaymentController::shared(context)) {
    // A post beginning locks the cart; its release goes through unlock, which also hands over
    // codes kept meanwhile.
    connect(controller_.get(), &PaymentController::postStarted, this, [this] { locked_ = true; });
    connect(controller_.get(), &PaymentController::postReleased, this, &SaleInProgress::unlock);
    // The journal's offers come once the screen stands.
    QTimer::singleShot(0, this, &SaleInProgress::start);
}

void SaleInProgress::start() {
    switch (controller_->startOffer()) {
    case core::StartOffer::CheckInFlight:
        // The check answers later; the QPointer becomes null if this object is destroyed first,
        // and then the answer is dropped.
        controller_->checkPostsInFlight([self = QPointer<SaleInProgress>(this)] {
            if (self)
                self->offerRecovery();
        });
        return;
    case core::StartOffer::RecoverCart:
        offerRecovery();
        return;
    case core::StartOffer::Nothing:
        settled();
        return;
    }
}

void SaleInProgress::offerRecovery() {
    const core::CartInProgress kept = controller_->journalCart();
    // Nothing left behind means nothing to ask, so the start is settled at once.
    if (kept.rows.empty())
        return settled();
    auto* dialog = new RecoverSaleDialog(kept);
    // kept is captured by value, so the dialog's answer restores the very cart it showed.
    // Discarding writes an empty cart to the journal, and either answer then settles the start.
    connect(dialog, &Dialog::finished, this, [this, kept](int result) {
        if (result == RecoverSaleDialog::Discarded)
            controller_->cartChanged(core::CartInProgress{});
        else
            restore(kept);
        settled();
    });
    context_.navigator.push(dialog);
}

void SaleInProgress::settled() {
    // started_ must be true before cartChanged, which writes nothing while the start is unsettled,
    // and before unlock, which only hands over codes once started.
    started_ = true;
    cartChanged();
    unlock();
    page_.fillFromAppointment();
}

void SaleInProgress::unlock() {
    locked_ = false;
    // Before the start is settled, locked_ is cleared but kept codes stay with the controller
    // until settled calls unlock again.
    if (!started_)
        return;
    // Codes read while the cart was locked are this cart's now.
    for (const QString& code : controller_->takeCodesForNextSale())
        page_.fetchProductByBarcode(code);
}

bool SaleInProgress::refuses() {
    if (!isLocked())
        return false;
    // A started screen is locked only by a post, so it gets the paid-cart message; otherwise the
    // start's check is still running.
    context_.navigator.showMessage(
        started_ ? QStringLiteral("A venda já foi paga e está sendo finalizada: o carrinho não "
                                  "muda mais. Aguarde a próxima venda.")
                 : QStringLiteral("Aguarde: a venda anterior ainda está sendo conferida."));
    return true;
}

bool SaleInProgress::holdsCode(const QString& code) {
    if (!isLocked())
        return false;
    // The raw code is kept and only the message shows it trimmed.
    controller_->keepCodeForNextSale(code);
    context_.navigator.showMessage(
        QStringLiteral("Código %1 guardado para a próxima venda.").arg(code.trimmed()));
    return true;
}

void SaleInProgress::cartChanged() {
    // A locked cart is the paid one: the journal already holds it (and clears it once stored).
    if (!started_ || locked_ || restoring_)
        return;
    controller_->cartChanged(page_.cartInProgress());
}

void SaleInProgress::restore(const core::CartInProgress& cart) {
    // restoring_ stops the journal writes the page's row additions would trigger; settled writes
    // the whole cart once afterwards.
    restoring_ = true;
    page_.restoreCart(cart);
    restoring_ = false;
    // A mismatch is only logged; the screen keeps what restoreCart produced.
    if (page_.cartInProgress() != cart)
        core::logLine("sales", "the cart restored from the journal differs from the one kept");
}

} // namespace pdv::app
