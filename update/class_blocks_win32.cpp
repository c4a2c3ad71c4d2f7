// The class-data blocks on Windows (see class_blocks_win32.h).
#include <windows.h>

#include "class_blocks_win32.h"

TYPE_ZHIYEMEM* TWin32ClassBlocks::OpenClassBlock(const std::string& blockName) {
    HANDLE section =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ZHIYEMEM_SIZE, blockName.c_str());
    if (!section) return nullptr;
    void* view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!view) CloseHandle(section);
    // Otherwise both stay open on purpose: see the header.
    return static_cast<TYPE_ZHIYEMEM*>(view);
}
