/*
 * Runs queued jobs on a one-thread pool and counts the jobs still out, so that busyChanged fires
 * when the count leaves zero and again when it returns to it.
 */
#include "app/async/blocking_worker.h"

#include "core/log.h"

#include <exception>

namespace pdv::app {

BlockingWorker::BlockingWorker(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1); // one device, one printer: calls never overlap
    // -1 means the pool's thread never expires, so it is kept between device calls.
    pool_.setExpiryTimeout(-1);
}

BlockingWorker::~BlockingWorker() {
    *stopping_ = true;
    // The stop flag is set just before this, so a job already taken off the queue returns at once.
    // `clear` drops the jobs still waiting, which leaves `waitForDone` to wait only for the
    // running one.
    pool_.clear();
    pool_.waitForDone();
}

void BlockingWorker::enqueue(QObject* context, Task task) {
    if (++outstanding_ == 1)
        emit busyChanged(true);
    QPointer<QObject> guard(context);
    pool_.start([this, guard, task = std::move(task), stopping = stopping_] {
        if (*stopping)
            return;
        try {
            task(this, guard);
        } catch (const std::exception& error) {
            core::logLine("worker", std::string("a blocking job failed: ") + error.what());
        }
        // Posted back to this object, so `outstanding_` goes down on this object's thread, not on
        // the pool's.
        QMetaObject::invokeMethod(
            this, [this] { finished(); }, Qt::QueuedConnection);
    });
}

void BlockingWorker::finished() {
    if (--outstanding_ == 0)
        emit busyChanged(false);
}

} // namespace pdv::app
