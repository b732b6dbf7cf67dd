#pragma once

#include "app/navigation/dialog.h"
#include "core/sat/device_messages.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// What the SAT device answered to an issue: its message (or what its code means when it said
// nothing) and, for a refusal, what the operator should do. A check icon when the device issued
// the CF-e, a warning icon otherwise; "Fechar" (or a click beside it, or Escape) closes it.
class DeviceMessageDialog : public Dialog {
    Q_OBJECT
public:
    DeviceMessageDialog(const core::DeviceMessage& message, bool issued, QWidget* parent = nullptr);

    QString text() const;
    QString advice() const; // empty when there is none
    QPushButton* button() const { return button_; }

private:
    QLabel* text_;
    QLabel* advice_;
    QPushButton* button_;
};

} // namespace pdv::app
