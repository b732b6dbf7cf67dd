/*
 * Turns the platform's connection-kind changes from QNetworkInformation into a connected or
 * not-connected signal. start loads a backend once and routes transportMediumChanged through
 * mediumOf into report, which tests may also call directly. report stores the state before
 * emitting it, so isConnected already matches the signal.
 */
#include "app/platform/connectivity.h"

#include "core/log.h"

#include <QNetworkInformation>

namespace pdv::app {

namespace {

// Maps Qt's transport kinds onto the core's. Any kind without a match here, Qt's own Unknown
// included, becomes core Unknown.
core::ConnectionMedium mediumOf(QNetworkInformation::TransportMedium medium) {
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return core::ConnectionMedium::Ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return core::ConnectionMedium::WiFi;
    case QNetworkInformation::TransportMedium::Cellular:
        return core::ConnectionMedium::Cellular;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return core::ConnectionMedium::Bluetooth;
    default:
        return core::ConnectionMedium::Unknown;
    }
}

} // namespace

ConnectivityWatcher::ConnectivityWatcher(QObject* parent) : QObject(parent) {}

void ConnectivityWatcher::start() {
    if (started_)
        return;
    // Set before the backend is loaded, so a failed load is not tried again on a later call.
    started_ = true;
    if (!QNetworkInformation::loadBackendByFeatures(
            QNetworkInformation::Feature::TransportMedium)) {
        core::logLine("connectivity", "no platform backend reports the connection kind");
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::transportMediumChanged, this,
            [this](QNetworkInformation::TransportMedium medium) { report(mediumOf(medium)); });
}

void ConnectivityWatcher::report(core::ConnectionMedium medium) {
    connected_ = core::countsAsConnected(medium);
    emit connectivityChanged(connected_);
}

} // namespace pdv::app
