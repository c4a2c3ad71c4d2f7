// The program folder from the running executable's path.
#include <windows.h>

#include "app_dir.h"

namespace {

std::string ExePath() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n < sizeof path ? n : 0);
}

} // namespace

void InitAppDir() {
    g_strAppDir = FolderOfPath(ExePath());
}

std::string ExeFileName() {
    const std::string path = ExePath();
    const size_t slash = LastPathDelimiter(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
