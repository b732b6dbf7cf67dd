#pragma once

#include "app/components/failure_dialog.h"
#include "core/sat/device_messages.h"

namespace pdv::app {

// What the SAT device answered to an issue, in the kit's failure dialog: "Cupom Fiscal não
// emitido", the device and its reply code, its message (or what its code means when it said
// nothing) and, for a refusal, what the operator should do; "Tentar novamente" sends the sale to
// the device again. For a CF-e it issued, a check icon, "Cupom Fiscal emitido" and no retry.
class DeviceMessageDialog : public FailureDialog {
    Q_OBJECT
public:
    DeviceMessageDialog(const core::DeviceMessage& message, bool issued, QWidget* parent = nullptr);

    // The device's message.
    QString text() const { return reason(); }
    QPushButton* button() const { return closeButton(); }
};

} // namespace pdv::app
