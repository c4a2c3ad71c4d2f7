// Test helper: a class-data block (TYPE_ZHIYEMEM) filled the way the update run fills one.
#pragma once

#include <cstring>
#include <string>

#include "shared/records.h"

inline void FillClassDataBlock(TYPE_ZHIYEMEM& block, const std::string& text, int32_t valid = 1) {
    std::memset(&block, 0, sizeof block);
    const size_t n = text.size() < sizeof block.Text ? text.size() : sizeof block.Text;
    block.Valid = valid;
    block.Length = static_cast<int32_t>(n);
    std::memcpy(block.Text, text.data(), n);
}
