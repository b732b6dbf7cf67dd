#pragma once

namespace pdv::sandbox {

// Ends a client's connection at once, before anything more is written to it: the connection of
// this process between its local port and the peer's port on loopback. The client sees the
// connection close without an answer byte. False when no such connection is found (or the system
// does not allow it here).
bool closeConnectionNow(int localPort, int remotePort);

} // namespace pdv::sandbox
