#pragma once

#include "core/sale/sale_journal.h"

#include <QObject>
#include <QString>
#include <memory>

namespace pdv::app {

struct AppContext;
class PaymentController;
class SalesPage;

// What the sale screen keeps of the sale being rung up beyond its widgets:
//
// - the journal: the cart and its people go to the sale journal of the operator and unit at every
//   change, so a killed program, a power cut or a closed window gives the sale back;
// - the start: a new sale screen first settles what the journal holds: the check of a post the
//   last run left unsettled, then "Recuperar a venda em andamento?" for a cart left behind. Until
//   then the screen's cart stays out of the journal;
// - the lock: from the post of the cart until a fresh sale screen (or until the post ends without
//   a sale), nothing changes the paid cart. A code scanned meanwhile is kept for the next sale
//   (and said so); any other change is refused with a message bar.
class SaleInProgress : public QObject {
    Q_OBJECT
public:
    SaleInProgress(AppContext& context, SalesPage& page);

    // The paid cart is locked (or the start's offers are not settled yet).
    bool isLocked() const { return locked_ || !started_; }
    // Call before anything that would change the cart: true when it must not happen now (the
    // operator is told with a message bar).
    bool refuses();
    // A code read while locked: kept for the next sale (true). False when the cart takes it.
    bool holdsCode(const QString& code);
    // The cart or its people changed on the screen.
    void cartChanged();

    // The journal's cart put back on the screen, exactly ("Recuperar").
    void restore(const core::CartInProgress& cart);

private:
    void start();
    void offerRecovery();
    void settled();
    void unlock();

    AppContext& context_;
    SalesPage& page_;
    std::shared_ptr<PaymentController> controller_;
    bool started_ = false;
    bool locked_ = false;
    bool restoring_ = false;
};

} // namespace pdv::app
