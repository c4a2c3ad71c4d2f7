// The program folder from the running executable's path.
#include <windows.h>

#include "app_dir.h"

void InitAppDir() {
    g_strAppDir = FolderOfPath(ExePath());
}

std::string ExeFileName() {
    return FileNameOfPath(ExePath());
}
