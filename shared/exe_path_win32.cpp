// The running executable's path (see exe_path.h).
#include <windows.h>

#include "exe_path.h"

std::string ExePath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n < sizeof path ? n : 0);
}

std::string ProgramTitle() {
    std::string title = FileNameOfPath(ExePath());
    // '.' is never the second byte of a GBK character
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos) title.erase(dot);
    return title;
}
