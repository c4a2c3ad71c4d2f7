// Pellmark's program folder g_strAppDir: the folder part of the executable's path, up to and
// including its last backslash, with a backslash added when it lacks one. Set first thing at
// start (InitAppDir, Win32) and never changed; every file Pellmark uses is this folder followed
// by a plain file name.
#pragma once

#include <string>

extern std::string g_strAppDir;

// Position of the last backslash of a GBK path (a second byte 0x5C of a double-byte character is
// none), or npos.
size_t LastPathDelimiter(const std::string& path);
// The folder of a full path, as above ("C:\\a\\b.exe" -> "C:\\a\\"; "b.exe" -> "\\").
std::string FolderOfPath(const std::string& path);

#ifdef _WIN32
// Sets g_strAppDir from the running executable's path.
void InitAppDir();
// The file name of the running executable (the last part of its full path).
std::string ExeFileName();
#endif
