// File age over FindFirstFileA, FileTimeToLocalFileTime and FileTimeToDosDateTime.
#include <windows.h>

#include "file_age.h"

int32_t FileAge(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return -1;
    // Closed before the checks below, so no return path leaks the search handle; data keeps its
    // own copy.
    FindClose(find);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
        !FileTimeToDosDateTime(&local, &date, &time))
        return -1;
    return static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
}

bool FileExists(const std::string& path) {
    // Compared with -1, not with < 0: from 2044 on, year - 1980 reaches 64, which sets bit 31 and
    // makes real ages negative.
    return FileAge(path) != -1;
}
