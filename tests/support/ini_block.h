// Test helper: INI text in a class-data block under a name of its own (class_data_block.h), and
// the reader's open and GetString in the form of whichever build (Pindle's or Pellmark's) the
// test is linked against.
#pragma once

#include <string>

#include "crwinifile.h"
#include "support/class_data_block.h"

#ifdef _WIN32
#include <windows.h>
#endif

// A class-data block under a name of its own, unique in the session: test programs run side by
// side under one Wine server.
class TTestBlock : public TClassDataBlock {
public:
    // nameLength > 0 pads the block's name with "x" to that many bytes.
    explicit TTestBlock(const std::string& text, int32_t valid = 1, int64_t length = -1,
                        size_t nameLength = 0)
        : TClassDataBlock(UniqueName(nameLength), text, valid, length) {}

private:
    static std::string UniqueName(size_t nameLength) {
        static int number = 0;
        std::string name = "ini_test_block_" + std::to_string(++number);
#ifdef _WIN32
        name += "_" + std::to_string(GetCurrentProcessId());
#endif
        if (name.size() < nameLength) name.append(nameLength - name.size(), 'x');
        return name;
    }
};

// OpenShared as Pellmark calls it in its build, plain in Pindle's.
inline int32_t OpenTestBlock(CRWINIFILE& ini, const char* name) {
#ifdef CRWINIFILE_PELLMARK
    return ini.OpenShared(name, CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE, 1);
#else
    return ini.OpenShared(name);
#endif
}

// GetString as Pellmark calls it in its build (default text ""), plain in Pindle's.
inline int32_t GetTestString(CRWINIFILE& ini, const char* section, const char* key, char* out,
                             uint32_t size) {
#ifdef CRWINIFILE_PELLMARK
    return ini.GetString(section, key, out, size, "");
#else
    return ini.GetString(section, key, out, size);
#endif
}
