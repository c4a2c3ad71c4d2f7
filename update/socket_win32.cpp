// The update run's socket functions (see socket_win32.h).
#include "socket_win32.h"

int ConnectServer(SOCKET s, u_long address, int port) {
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = address;
    peer.sin_port = htons(static_cast<u_short>(port));
    const int noDelay = 1;
    if (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == SOCKET_ERROR ||
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay) ==
            SOCKET_ERROR) {
        const int error = WSAGetLastError();
        closesocket(s);
        return error;
    }
    return 0;
}

int RecvAll(SOCKET s, char* buffer, int n) {
    int received = 0;
    while (received < n) {
        const int got = recv(s, buffer + received, n - received, 0);
        if (got < 0) return WSAGetLastError();
        if (got == 0) return RECV_CLOSED;
        received += got;
    }
    return 0;
}

int SendAll(SOCKET s, const char* buffer, int n) {
    int sent = 0;
    while (sent < n) {
        const int put = send(s, buffer + sent, n - sent, 0);
        if (put < 0) return WSAGetLastError();
        sent += put;
    }
    return 0;
}

int TSocketConnection::SendAll(const void* data, int n) {
    return ::SendAll(m_socket, static_cast<const char*>(data), n);
}

int TSocketConnection::RecvAll(void* data, int n) {
    return ::RecvAll(m_socket, static_cast<char*>(data), n);
}
