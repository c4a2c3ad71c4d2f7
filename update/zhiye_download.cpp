// The class-data download (see zhiye_download.h).
#include "zhiye_download.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "shared/class_table.h"
#include "update_texts.h"

// LR, ZS, SM, DZ, FS, SS, MS, QS, DK, XD
const int g_ZhiYeDownloadOrder[ZHIYE_COUNT] = {0, 3, 6, 4, 1, 2, 7, 8, 9, 5};

namespace {

// Reads n bytes and forgets them.
void DropData(TUpdateConnection& connection, int32_t n) {
    std::vector<char> scratch(PIECE_SIZE);
    while (n > 0) {
        const int32_t piece = std::min(n, PIECE_SIZE);
        if (connection.RecvAll(scratch.data(), piece) != 0) return;
        n -= piece;
    }
}

} // namespace

void StoreBlockHeader(TYPE_ZHIYEMEM& block, int32_t valid, int32_t length) {
    const uint64_t header =
        static_cast<uint32_t>(valid) | static_cast<uint64_t>(static_cast<uint32_t>(length)) << 32;
    // An atomic 8-byte store is one write, also on a 32-bit processor; the block is page-aligned.
    __atomic_store_n(reinterpret_cast<uint64_t*>(&block), header, __ATOMIC_RELEASE);
}

void DownloadZhiYeOver(const std::string& code, TUpdateConnection& connection, TClassBlocks& blocks) {
    TYPE_ZHIYEMEM* block = blocks.OpenClassBlock("BRAMWELD_" + code);
    if (!block) return;
    StoreBlockHeader(*block, 0, 0);
    TYPE_REPLY reply{};
    if (Exchange(connection, code + ".INI", reply) != 0) return;
    if (!AcceptClassDataReply(reply)) {
        if (reply.Status == 1 && reply.Value > 0) DropData(connection, reply.Value);
        return;
    }
    StoreBlockHeader(*block, 1, reply.Value);
    // Straight into the block; a text cut short keeps what arrived.
    connection.RecvAll(block->Text, reply.Value);
}

bool DownloadAllZhiYeOver(TUpdateConnection& connection, TClassBlocks& blocks, TStatusTextSink* status) {
    for (const int index : g_ZhiYeDownloadOrder) {
        const TYPE_CLASSCODE& entry = g_ClassCodes[index];
        if (status) status->SetStatusText(std::string(TEXT_READING_CLASS) + entry.Name);
        DownloadZhiYeOver(entry.Code, connection, blocks);
    }
    return true;
}
