#pragma once

#include "app/navigation/dialog.h"

namespace pdv::app {

// A dialog that sends something to the backend: while its request runs it is locked, so
// neither Escape nor a click beside it can close it half-way (its answer still has to reach it:
// to close it, or to keep what was typed beneath the error).
class BusyDialog : public Dialog {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget* parent = nullptr) : Dialog(parent) {}

    bool isLocked() const { return locked_; }

protected:
    void setLocked(bool locked);
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool locked_ = false;
    bool dismissibleWhenUnlocked_ = true;
};

} // namespace pdv::app
