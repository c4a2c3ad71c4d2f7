// The update run's socket functions over Windows Sockets: connect with no delay on small writes,
// and receive or send an exact number of bytes. TSocketConnection gives them to the portable
// exchange (wire.h).
#pragma once

#include <winsock2.h>

#include "wire.h"

// Connects to the address (network byte order) and port (host order), then turns on TCP_NODELAY.
// 0, or the WSAGetLastError code of the failing call, after closing the socket.
int ConnectServer(SOCKET s, u_long address, int port);
// Exactly n bytes (none for n <= 0): 0, the WSAGetLastError code, or RECV_CLOSED when the peer
// closes first.
int RecvAll(SOCKET s, char* buffer, int n);
// All n bytes: 0 or the WSAGetLastError code.
int SendAll(SOCKET s, const char* buffer, int n);

class TSocketConnection final : public TUpdateConnection {
public:
    explicit TSocketConnection(SOCKET s) : m_socket(s) {}
    int SendAll(const void* data, int n) override;
    int RecvAll(void* data, int n) override;

private:
    SOCKET m_socket;
};
