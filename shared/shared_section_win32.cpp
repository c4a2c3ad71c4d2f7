// Named paging-file sections (see shared_section.h).
#include <windows.h>

#include "shared_section.h"

void* MapSharedSection(const char* name, uint32_t size) {
    HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!section) return nullptr;
    void* view = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, size);
    if (!view) CloseHandle(section);
    // otherwise both stay open on purpose
    return view;
}
