// SalesModal: the general discount through the discount dialog.
#include "app/application/app_context.h"
#include "app/navigation/navigator.h"
#include "app/views/sales/discount_dialog.h"
#include "app/views/sales/payment/sales_modal.h"

#include <QPointer>

namespace pdv::app {

void SalesModal::openGeneralDiscount() {
    if (posting_ || !figures_.canChangeGeneralDiscount())
        return;
    QPointer<SalesModal> self(this);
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
