/*
 * Each task becomes a queued call on this object, run later on its thread.
 */
#include "app/platform/qt_scheduler.h"

#include <QMetaObject>

namespace pdv::app {

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {}

void QtScheduler::post(std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

} // namespace pdv::app
