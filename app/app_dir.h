// Pellmark's program folder g_strAppDir: the folder part of the executable's path, up to and
// including its last backslash, with a backslash added when it lacks one. Set first thing at
// start (InitAppDir, Win32) and never changed; every file Pellmark uses is this folder followed
// by a plain file name. The path helpers themselves are in shared/exe_path.h.
#pragma once

#include <string>

#include "shared/exe_path.h"

extern std::string g_strAppDir;

#ifdef _WIN32
// Sets g_strAppDir from the running executable's path.
void InitAppDir();
// The file name of the running executable (the last part of its full path).
std::string ExeFileName();
#endif
