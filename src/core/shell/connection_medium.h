#pragma once

namespace pdv::core {

// The kind of network connection the machine reports.
enum class ConnectionMedium { Unknown, Ethernet, Cellular, WiFi, Bluetooth };

// The shell counts a Wi-Fi or Ethernet connection as online; anything else as offline.
constexpr bool countsAsConnected(ConnectionMedium medium) {
    return medium == ConnectionMedium::WiFi || medium == ConnectionMedium::Ethernet;
}

} // namespace pdv::core
