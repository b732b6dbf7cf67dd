/*
 * Locking saves whether the dialog was dismissible and forces it to be not dismissible; unlocking
 * restores that saved state. While locked, Escape is swallowed.
 */
#include "app/components/busy_dialog.h"

#include <QKeyEvent>

namespace pdv::app {

void BusyDialog::setLocked(bool locked) {
    if (locked == locked_)
        return;
    if (locked)
        dismissibleWhenUnlocked_ = isDismissible();
    locked_ = locked;
    setDismissible(locked ? false : dismissibleWhenUnlocked_);
}

void BusyDialog::keyPressEvent(QKeyEvent* event) {
    if (locked_ && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    Dialog::keyPressEvent(event);
}

} // namespace pdv::app
