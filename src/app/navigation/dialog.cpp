#include "app/navigation/dialog.h"

#include <QKeyEvent>

namespace pdv::app {

Dialog::Dialog(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#dialog { background: white; border-radius: 10px; }"));
}

void Dialog::done(int result) {
    if (finished_)
        return;
    finished_ = true;
    result_ = result;
    emit finished(result);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace pdv::app
