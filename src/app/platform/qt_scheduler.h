#pragma once

#include "core/session/scheduler.h"

#include <QObject>

namespace pdv::app {

// Runs each posted task on a later turn of the event loop of the scheduler's thread, in the order
// posted. Tasks still queued when the scheduler is destroyed are dropped.
class QtScheduler : public QObject, public core::Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(QObject* parent = nullptr);

    void post(std::function<void()> task) override;
};

} // namespace pdv::app
