// The class-data download, the last task of an update run: the class data of the ten classes,
// in the server's order (LR, ZS, SM, DZ, FS, SS, MS, QS, DK, XD), each received straight into its
// named shared block. The blocks come through TClassBlocks (class_blocks_win32.cpp; fakes in
// tests); they are never closed, so they live as long as Pellmark's process.
#pragma once

#include <string>

#include "shared/records.h"
#include "status_text_sink.h"
#include "wire.h"

class TClassBlocks {
public:
    virtual ~TClassBlocks() = default;
    // Creates (zero-filled) or opens the block of that name, 65,536 bytes, mapped whole and
    // writable for the rest of the process; null when that fails.
    virtual TYPE_ZHIYEMEM* OpenClassBlock(const std::string& blockName) = 0;
};

// The class indexes in download order.
extern const int g_ZhiYeDownloadOrder[ZHIYE_COUNT];

// Valid and Length in one 8-byte write, so that a reader never sees one without the other.
void StoreBlockHeader(TYPE_ZHIYEMEM& block, int32_t valid, int32_t length);

// One class, by its code ("LR"): its block made not valid, the exchange of "LR.INI", and for an
// accepted reply the valid mark, the length and the text. A reply with Status 1 whose Value is
// too large for a block has its data read and dropped, so that the next exchange stays in step.
void DownloadZhiYeOver(const std::string& code, TUpdateConnection& connection, TClassBlocks& blocks);
// All ten, each after its status text. The outcome of a class is not examined: true always.
bool DownloadAllZhiYeOver(TUpdateConnection& connection, TClassBlocks& blocks, TStatusTextSink* status);
