// libFuzzer target: CRWINIFILE's lookups and lists over arbitrary text. The input is split into
// a buffer size, switches, a section name, a key name and the text; the text goes into a
// class-data block of the native stand-in, whose copy ends exactly where the text ends, so any
// read past it or write past the buffer is caught. Also built against Pellmark's build
// (ini_pellmark_fuzz).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "crwinifile.h"
#include "crwinifile_native.h"
#include "support/ini_block.h"

namespace {

class TInput {
public:
    TInput(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
    uint8_t Byte() {
        if (m_n == 0) return 0;
        --m_n;
        return *m_p++;
    }
    std::string Take(size_t n) {
        if (n > m_n) n = m_n;
        std::string s(reinterpret_cast<const char*>(m_p), n);
        m_p += n;
        m_n -= n;
        return s;
    }

private:
    const uint8_t* m_p;
    size_t m_n;
};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

int32_t GetString(CRWINIFILE& ini, const char* section, const char* key, char* out, uint32_t size) {
#ifdef CRWINIFILE_PELLMARK
    return ini.GetString(section, key, out, size, "");
#else
    return ini.GetString(section, key, out, size);
#endif
}

// A result is an error code, or a count below the size with a NUL after it.
void CheckedGet(CRWINIFILE& ini, const char* section, const char* key, char* out, uint32_t size) {
    const int32_t result = GetString(ini, section, key, out, size);
    if (result < 0) {
        Check(result >= -3);
        return;
    }
    Check(static_cast<uint32_t>(result) < size);
    Check(out[result] == '\0');
    if (section && key) Check(std::strlen(out) <= static_cast<size_t>(result));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TYPE_ZHIYEMEM block;
    TInput input(data, size);
    const uint32_t low = input.Byte();
    const uint32_t bufferSize = (low | input.Byte() << 8) % 1025;
    const uint8_t switches = input.Byte();
    const std::string section = input.Take(input.Byte() % 64);
    const std::string key = input.Take(input.Byte() % 64);
    const std::string text = input.Take(ZHIYEMEM_TEXT_SIZE);

    FillClassDataBlock(block, text);
    RegisterNativeSharedBlock("fuzz", &block);
    CRWINIFILE ini;
    Check(OpenTestBlock(ini, "fuzz") == 1);
    UnregisterNativeSharedBlock("fuzz");

    std::unique_ptr<char[]> out(new char[bufferSize]);
    const char* s = (switches & 1) ? nullptr : section.c_str();
    const char* k = (switches & 2) ? nullptr : key.c_str();
    CheckedGet(ini, s, k, out.get(), bufferSize);
    ini.GetInt(s, k, -1);
    CheckedGet(ini, nullptr, nullptr, out.get(), bufferSize);
    CheckedGet(ini, s, nullptr, out.get(), bufferSize);
    // The names swapped, then the first lookup again: moves the remembered section around.
    CheckedGet(ini, key.c_str(), section.c_str(), out.get(), bufferSize);
    ini.GetInt(key.c_str(), section.c_str(), -1);
    CheckedGet(ini, s, k, out.get(), bufferSize);
    return 0;
}
