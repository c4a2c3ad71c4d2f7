// The exchange of one request and its reply, and the judgement of replies.
#include "wire.h"

#include <algorithm>
#include <cstring>

#include "shared/records.h"

TYPE_REQUEST MakeRequest(const std::string& name) {
    TYPE_REQUEST request{};
    request.Type = REQ_GET_FILE;
    request.ConnectionId = 0;
    const size_t n = std::min(name.size(), sizeof request.Name - 1); // the NUL always fits
    std::memcpy(request.Name, name.data(), n);
    return request;
}

int Exchange(TUpdateConnection& connection, const std::string& name, TYPE_REPLY& reply) {
    const TYPE_REQUEST request = MakeRequest(name);
    if (const int error = connection.SendAll(&request, sizeof request)) return error;
    return connection.RecvAll(&reply, sizeof reply);
}

bool AcceptFileListReply(const TYPE_REPLY& reply) {
    return reply.Status != 0 && reply.Value >= 0 && reply.Value <= FILE_LIST_MAX;
}

bool AcceptListedFileReply(const TYPE_REPLY& reply, int32_t listedSize) {
    return reply.Status == 1 && reply.Value == listedSize;
}

bool AcceptClassDataReply(const TYPE_REPLY& reply) {
    return reply.Status == 1 && reply.Value >= 0 && reply.Value <= static_cast<int32_t>(ZHIYEMEM_TEXT_SIZE);
}
