// CRWINIFILE's opens and Close on Win32 file mappings: a file mapped read-only, or a named
// class-data block (TYPE_ZHIYEMEM), whose text is read from a copy taken at the open and whose view
// is held until Close, so that the block lives as long as its reader. The text logic is in
// crwinifile.cpp.
#include "crwinifile.h"

#include <windows.h>

#include <cstring>

#include "shared/records.h"
#include "shared/win32_handle.h"

static_assert(CRWINIFILE_GENERIC_READ == GENERIC_READ);

namespace {

// Kernel object names (block names, full paths) are at most this long.
constexpr size_t kNameBufferSize = 512;

// Copies name into buffer; false when it does not fit.
bool CopyName(const char* name, char (&buffer)[kNameBufferSize]) {
    const size_t n = strnlen(name, kNameBufferSize);
    if (n >= kNameBufferSize) return false;
    std::memcpy(buffer, name, n + 1);
    return true;
}

} // namespace

void CRWINIFILE::Close() {
    DropIndex();
    ReleaseCopy();
    if (m_pView) {
        UnmapViewOfFile(m_pView);
        m_pView = nullptr;
    }
    if (m_hMapping) {
        CloseHandle(m_hMapping);
        m_hMapping = nullptr;
    }
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

#ifndef CRWINIFILE_PELLMARK
int32_t CRWINIFILE::OpenFile(const char* path) {
    Close();
    m_nOpenFlag = 1;
    m_dwAccess = GENERIC_READ;
    TUniqueHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    DWORD high = 0;
    const DWORD size = GetFileSize(file.Get(), &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return 0;
    m_dwLength = size;
    m_dwMaxSize = 0;
    // Without a name: a section that another program made under a name of ours would be handed
    // to us in place of the file, and stay writable by its maker. Nothing opens it by a name.
    TUniqueHandle mapping(CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) return 0; // also an empty file
    void* view = MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, m_dwLength);
    if (!view) return 0;
    m_pView = view;
    m_hMapping = mapping.Release();
    m_hFile = file.Release();
    FinishOpen(static_cast<const char*>(view), m_dwLength);
    return 1;
}
#endif

namespace {

// Creates or opens the named block and maps size bytes of it; null when that fails.
void* MapBlock(const char* name, uint32_t size, DWORD viewAccess, TUniqueHandle& mapping) {
    char buffer[kNameBufferSize];
    if (!CopyName(name, buffer)) return nullptr;
    mapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, buffer));
    if (!mapping) return nullptr;
    // Exactly size bytes: an existing block of that name that is smaller fails to map.
    return MapViewOfFile(mapping.Get(), viewAccess, 0, 0, size);
}

} // namespace

int32_t CRWINIFILE::OpenBlock(const char* name, uint32_t access, uint32_t size) {
    TUniqueHandle mapping;
    const DWORD viewAccess = access == GENERIC_READ ? FILE_MAP_READ : FILE_MAP_WRITE;
    void* view = MapBlock(name, size, viewAccess, mapping);
    if (!view) return 0;
    const auto* block = static_cast<const TYPE_ZHIYEMEM*>(view);
    // A block that this open created (Valid 0) is released at once with the mapping.
    if (*static_cast<const volatile int32_t*>(&block->Valid) == 0 || !FinishBlockOpen(*block, size)) {
        UnmapViewOfFile(view);
        return 0;
    }
    m_pView = view;
    m_hMapping = mapping.Release();
    return 1;
}
