// The running executable's path (see exe_path.h).
#include <windows.h>

#include "exe_path.h"

std::string ExePath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n < sizeof path ? n : 0);
}
