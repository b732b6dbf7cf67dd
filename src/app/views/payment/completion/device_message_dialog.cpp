/*
 * Fills the kit's failure dialog from a SAT reply. The title follows whether the CF-e was issued,
 * and the body is the device's text with its advice, which is empty when there is none.
 */
#include "app/views/payment/completion/device_message_dialog.h"

namespace pdv::app {

DeviceMessageDialog::DeviceMessageDialog(const core::DeviceMessage& message, bool issued,
                                         QWidget* parent)
    : FailureDialog(issued ? QStringLiteral("Cupom Fiscal emitido")
                           : QStringLiteral("Cupom Fiscal não emitido"),
                    QString::fromStdString(message.text),
                    QString::fromStdString(message.advice.value_or("")), parent) {
    const QString code = QString::fromStdString(message.code);
    // With no reply code the detail reads just "SAT"; with code "123" it reads "SAT · código 123".
    setDetail(code.isEmpty() ? QStringLiteral("SAT") : QStringLiteral("SAT · código %1").arg(code));
    setSucceeded(issued);
    // A retry is offered only when nothing was issued, so an issued CF-e is never sent again from
    // here.
    setRetryOffered(!issued);
}

} // namespace pdv::app
