#pragma once

#include "core/ui/connection_medium.h"

#include <QObject>

namespace pdv::app {

// The machine's connection changes: one `connectivityChanged` per change of the connection kind,
// true for Wi-Fi or Ethernet, false otherwise. Nothing is reported before the first change, so
// listeners start from "connected". Each listener connects to the signal on its own.
class ConnectivityWatcher : public QObject {
    Q_OBJECT
public:
    explicit ConnectivityWatcher(QObject* parent = nullptr);

    // Subscribes to the platform's connection-kind changes; without a platform backend that
    // reports the kind, nothing is ever reported. Safe to call again.
    void start();

    // Reports a change of connection kind (the platform's, or a test's).
    void report(core::ConnectionMedium medium);

signals:
    void connectivityChanged(bool connected);

private:
    bool started_ = false;
};

} // namespace pdv::app
