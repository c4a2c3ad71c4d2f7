// Test helper: the indexed lookup of CRWINIFILE against the plain scan of the lines. Two readers
// are opened on the same text, the index of one is dropped, and both answer the same queries in
// the same order (the section found last moves alike); every result and every byte written must
// agree. Used by the reader's unit tests and by the ini_index fuzz targets, in both builds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/ini_block.h"

struct TIniQuery {
    const char* Section; // null lists the sections
    const char* Key;     // null lists the keys
    uint32_t Size;       // buffer size for GetString
    bool AsInt;          // GetInt (default -7) instead of GetString
};

// Empty when both readers answered every query alike, else what differed first.
inline std::string CompareLookups(CRWINIFILE& indexed, CRWINIFILE& plain,
                                  const std::vector<TIniQuery>& queries) {
    for (size_t i = 0; i < queries.size(); ++i) {
        const TIniQuery& q = queries[i];
        const std::string what = "query " + std::to_string(i) + " [" + (q.Section ? q.Section : "(null)") +
                                 "] " + (q.Key ? q.Key : "(null)");
        if (q.AsInt) {
            const int32_t a = indexed.GetInt(q.Section, q.Key, -7), b = plain.GetInt(q.Section, q.Key, -7);
            if (a != b) return what + ": GetInt " + std::to_string(a) + " against " + std::to_string(b);
            continue;
        }
        std::vector<char> outA(q.Size + 1, '\x5A'), outB(q.Size + 1, '\x5A');
        const int32_t a = GetTestString(indexed, q.Section, q.Key, outA.data(), q.Size);
        const int32_t b = GetTestString(plain, q.Section, q.Key, outB.data(), q.Size);
        if (a != b) return what + ": GetString " + std::to_string(a) + " against " + std::to_string(b);
        if (outA != outB) return what + ": bytes differ";
    }
    return std::string();
}

// A reader on the block with its index, and one without.
struct TIniReaderPair {
    CRWINIFILE Indexed, Plain;
    bool Open(const char* blockName) {
        if (OpenTestBlock(Indexed, blockName) != 1 || OpenTestBlock(Plain, blockName) != 1) return false;
        Plain.DropIndex();
        return true;
    }
};
