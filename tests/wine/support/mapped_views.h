// Test helper: the mapped views of this process (file mappings and paging-file sections), each
// with the bytes that all regions of its allocation add up to. Header-only.
#pragma once

#include <windows.h>

#include <vector>

inline std::vector<SIZE_T> MappedViewSizes() {
    std::vector<SIZE_T> sizes;
    MEMORY_BASIC_INFORMATION info = {};
    const char* base = nullptr; // the allocation being added up, when it is a mapped one
    SIZE_T total = 0;
    for (const char* p = nullptr; VirtualQuery(p, &info, sizeof info) == sizeof info;
         p = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.AllocationBase != base) {
            if (base) sizes.push_back(total);
            base = info.Type == MEM_MAPPED && info.State != MEM_FREE
                       ? static_cast<const char*>(info.AllocationBase)
                       : nullptr;
            total = 0;
        }
        if (base) total += info.RegionSize;
    }
    if (base) sizes.push_back(total);
    return sizes;
}
