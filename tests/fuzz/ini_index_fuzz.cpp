// libFuzzer target: CRWINIFILE's indexed lookup against its plain scan of the lines over arbitrary
// text; traps on the first query whose result or written bytes differ. The input gives a number
// of queries, four bytes for each (section, key, buffer size, kind) and then the text. Names are
// taken from the text itself (header names, keys, with letters flipped in case or cut), so that
// lookups hit as well as miss. Also built against Pellmark's build (ini_index_pellmark_fuzz).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/class_data_block.h"
#include "support/ini_differential.h"

namespace {

// Header names and keys of the text's lines, roughly as the reader sees them.
std::vector<std::string> NamesOfText(const std::string& text) {
    std::vector<std::string> names{"", "]", "A"};
    size_t start = 0;
    while (start < text.size() && names.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[') {
            names.push_back(line.substr(1, line.find(']') == std::string::npos ? 0 : line.find(']') - 1));
            names.push_back(line.substr(1, line.rfind(']') == std::string::npos ? 0 : line.rfind(']') - 1));
        } else if (line.find('=') != std::string::npos && line.find('=') > 0) {
            std::string key = line.substr(0, line.find('='));
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
            while (!key.empty() && (key[0] == ' ' || key[0] == '\t')) key.erase(0, 1);
            names.push_back(key);
        }
        start = end + 1;
    }
    return names;
}

std::string Variant(std::string name, uint8_t how) {
    if (how & 1)
        for (char& c : name)
            c = (c >= 'a' && c <= 'z') ? char(c - 32) : (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    if ((how & 2) && !name.empty()) name.pop_back();
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TYPE_ZHIYEMEM block;
    if (size < 1) return 0;
    const size_t queryCount = data[0] % 24;
    if (size < 1 + 4 * queryCount) return 0;
    const uint8_t* q = data + 1;
    const std::string text(reinterpret_cast<const char*>(q + 4 * queryCount),
                           std::min(size - 1 - 4 * queryCount, size_t(ZHIYEMEM_TEXT_SIZE)));
    FillClassDataBlock(block, text);
    RegisterNativeSharedBlock("fuzz_index", &block);
    TIniReaderPair readers;
    if (!readers.Open("fuzz_index")) __builtin_trap();
    UnregisterNativeSharedBlock("fuzz_index");

    const std::vector<std::string> pool = NamesOfText(text);
    std::vector<std::string> names; // kept alive for the queries' pointers
    names.reserve(2 * queryCount);
    std::vector<TIniQuery> queries;
    for (size_t i = 0; i < queryCount; ++i, q += 4) {
        names.push_back(Variant(pool[q[0] % pool.size()], q[0] / 64));
        names.push_back(Variant(pool[q[1] % pool.size()], q[1] / 64));
        const uint8_t kind = q[3];
        const char* section = (kind & 0x0F) == 1 ? nullptr : names[2 * i].c_str();
        const char* key = (kind & 0x0F) == 2 ? nullptr : names[2 * i + 1].c_str();
        queries.push_back({section, key, q[2], (kind & 0x30) == 0x30});
    }
    if (!CompareLookups(readers.Indexed, readers.Plain, queries).empty()) __builtin_trap();
    return 0;
}
