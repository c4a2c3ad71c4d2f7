// Named paging-file sections shared between processes (Win32, shared_section_win32.cpp).
#pragma once

#include <cstdint>

// Creates or opens the section and maps exactly size bytes of it writable; null on failure. The
// handle and the view are held until the process ends. A section of that name made smaller by
// another program fails to map, so nothing reads or writes past its end.
void* MapSharedSection(const char* name, uint32_t size);
