#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <utility>

namespace pdv::app {

// The requests of one list or one form. Each request gets a ticket (a generation number); only the
// answer to the latest ticket is applied, so a late answer to an older search or filter never
// replaces a newer one. The gate is busy from a request's start until its answer is applied, so a
// form can refuse a second press.
//
//     gate_.tryBegin() / gate_.next()          // a ticket, busy
//     context.api.getX(args, gate_.bind(ticket, [this](auto result) { ... }));
//
// An answer that arrives after the gate (and so its screen) is gone does nothing.
class RequestGate : public QObject {
    Q_OBJECT
public:
    using Ticket = std::uint64_t;

    explicit RequestGate(QObject* owner = nullptr);

    // Latest wins: a new request supersedes any still out (a list reloaded, a search retyped).
    Ticket next();
    // One at a time: a ticket only when no request is out; nullopt for a second press.
    std::optional<Ticket> tryBegin();
    // Drops whatever is out: its answer will not be applied, and the gate is no longer busy.
    void cancel();

    bool isBusy() const { return busy_; }
    bool isCurrent(Ticket ticket) const { return ticket == generation_; }

    // Wraps an answer handler: it runs only while the gate lives and `ticket` is still the latest,
    // after the busy state has ended (so the handler may start the next request).
    template <class F> auto bind(Ticket ticket, F apply) {
        return [gate = QPointer<RequestGate>(this), ticket,
                apply = std::move(apply)](auto&&... answer) mutable {
            if (!gate || !gate->settle(ticket))
                return;
            apply(std::forward<decltype(answer)>(answer)...);
        };
    }

signals:
    void busyChanged(bool busy);

private:
    // Ends the busy state of `ticket`; false when a later request superseded it.
    bool settle(Ticket ticket);
    void setBusy(bool busy);

    Ticket generation_ = 0;
    bool busy_ = false;
};

} // namespace pdv::app
