// PaymentDialog: the general discount through the discount dialog.
#include "app/application/app_context.h"
#include "app/navigation/navigator.h"
#include "app/views/payment/payment_dialog.h"
#include "app/views/sale/discount_dialog.h"

#include <QPointer>

namespace pdv::app {

void PaymentDialog::openGeneralDiscount() {
    if (posting_ || !figures_.canChangeGeneralDiscount())
        return;
    QPointer<PaymentDialog> self(this);
    // The general discount: no reason field; only the discount callback acts.
    context_.navigator.push(new DiscountDialog(
        [self](double discount) {
            if (self)
                self->applyGeneralDiscount(discount);
        },
        [](int) {}, [](const QString&) {}, figures_.generalDiscount(),
        figures_.generalDiscountMaximum(), QString(), false));
}

} // namespace pdv::app
