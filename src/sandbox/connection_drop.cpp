#include "sandbox/connection_drop.h"

#ifndef _WIN32
#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace pdv::sandbox {

#ifdef _WIN32

// The stand-in backend's tests run on Linux; here the fault falls back to closing after the
// status line.
bool closeConnectionNow(int, int) {
    return false;
}

#else

namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

} // namespace

bool closeConnectionNow(int localPort, int remotePort) {
    // The server does not hand its handlers the socket: find it among this process's descriptors
    // by its two ends.
    const long limit = std::min(sysconf(_SC_OPEN_MAX), 65536L);
    for (int descriptor = 0; descriptor < limit; ++descriptor) {
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        if (portOf(local) == localPort && portOf(peer) == remotePort)
            return shutdown(descriptor, SHUT_RDWR) == 0;
    }
    return false;
}

#endif

} // namespace pdv::sandbox
