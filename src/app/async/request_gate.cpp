/*
 * Tickets are consecutive generation numbers. Both `next` and `cancel` advance the generation, so
 * any ticket issued earlier stops matching. `settle` clears the busy state only for the latest
 * ticket, and `setBusy` emits `busyChanged` only on a real change.
 */
#include "app/async/request_gate.h"

namespace pdv::app {

RequestGate::RequestGate(QObject* owner) : QObject(owner) {}

RequestGate::Ticket RequestGate::next() {
    ++generation_;
    setBusy(true);
    return generation_;
}

std::optional<RequestGate::Ticket> RequestGate::tryBegin() {
    if (busy_)
        return std::nullopt;
    return next();
}

void RequestGate::cancel() {
    ++generation_;
    setBusy(false);
}

bool RequestGate::settle(Ticket ticket) {
    if (ticket != generation_)
        return false;
    setBusy(false);
    return true;
}

void RequestGate::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}

} // namespace pdv::app
