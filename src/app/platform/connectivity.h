#pragma once

#include "core/shell/connection_medium.h"

#include <QObject>

namespace pdv::app {

// The machine's connection changes: one `connectivityChanged` per change of the connection kind,
// true for Wi-Fi or Ethernet, false otherwise. Nothing is reported before the first change, so the
// state starts as "connected"; the watcher keeps the last state reported, and a listener that comes
// later (a shell built after a unit switch or a new sign-in) starts from `isConnected()`, then
// follows the signal.
class ConnectivityWatcher : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityWatcher(QObject* parent = nullptr);

    // Subscribes to the platform's connection-kind changes; without a platform backend that
    // reports the kind, nothing is ever reported. Safe to call again.
    void start();

    // Reports a change of connection kind (the platform's, or a test's).
    void report(core::ConnectionMedium medium);

    // Whether start() has been called.
    bool isStarted() const { return started_; }

    // The state of the last change reported; true before any.
    bool isConnected() const { return connected_; }

signals:
    void connectivityChanged(bool connected);

private:
    bool started_ = false;
    bool connected_ = true;
};

} // namespace pdv::app
