// The update protocol's two records and the exchange that every request follows: a 264-byte
// request, a 12-byte reply, then (for an accepted reply) exactly Value bytes of data. Every integer
// is 32-bit little-endian; records go over the wire as raw bytes. The connection is reached
// through TUpdateConnection (sockets in socket_win32.cpp, fakes in tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t REQ_GET_FILE = 103;
constexpr int32_t FILE_LIST_MAX = 65536; // longest accepted FileList.txt
constexpr int32_t PIECE_SIZE = 65536;    // a listed file arrives in pieces of this size

struct TYPE_REQUEST {
    int32_t Type;         // REQ_GET_FILE
    int32_t ConnectionId; // always 0
    char Name[256];       // the item, NUL-terminated, zero-filled after the NUL
};

struct TYPE_REPLY {
    int32_t Reserved; // not examined
    int32_t Status;
    int32_t Value; // data bytes that follow an accepted reply
};

static_assert(sizeof(TYPE_REQUEST) == 264);
static_assert(offsetof(TYPE_REQUEST, Type) == 0);
static_assert(offsetof(TYPE_REQUEST, ConnectionId) == 4);
static_assert(offsetof(TYPE_REQUEST, Name) == 8);
static_assert(sizeof(TYPE_REPLY) == 12);
static_assert(offsetof(TYPE_REPLY, Reserved) == 0);
static_assert(offsetof(TYPE_REPLY, Status) == 4);
static_assert(offsetof(TYPE_REPLY, Value) == 8);

// The connection of one update run. Both return 0, or the platform's error code; RecvAll returns
// RECV_CLOSED when the peer closes before n bytes have arrived, and 0 at once for n <= 0.
class TUpdateConnection {
public:
    virtual ~TUpdateConnection() = default;
    virtual int SendAll(const void* data, int n) = 0;
    virtual int RecvAll(void* data, int n) = 0;
};
constexpr int RECV_CLOSED = 13;

// Type 103, connection 0, the name (at most 255 bytes) and zero bytes up to the end.
TYPE_REQUEST MakeRequest(const std::string& name);

// Sends the request for the item and receives the reply; 0, or the failing call's code.
int Exchange(TUpdateConnection& connection, const std::string& name, TYPE_REPLY& reply);

// How each kind of item's reply is judged.
bool AcceptFileListReply(const TYPE_REPLY& reply);
bool AcceptListedFileReply(const TYPE_REPLY& reply, int32_t listedSize);
bool AcceptClassDataReply(const TYPE_REPLY& reply);
