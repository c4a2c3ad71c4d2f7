// Paths of a program's own files, GBK-aware: the folder and the file name of a full path, and
// (Win32, exe_path_win32.cpp) the running executable's path. Pellmark's program folder
// (app/app_dir.h) and Driftel's own folder are both built on them.
#pragma once

#include <string>

// Position of the last backslash of a GBK path (a second byte 0x5C of a double-byte character is
// none), or npos.
size_t LastPathDelimiter(const std::string& path);
// The folder of a full path, up to and including its last backslash, with a backslash added when
// it lacks one ("C:\\a\\b.exe" -> "C:\\a\\"; "b.exe" -> "\\").
std::string FolderOfPath(const std::string& path);
// What follows the last backslash ("C:\\a\\b.exe" -> "b.exe"; "b.exe" -> "b.exe").
std::string FileNameOfPath(const std::string& path);

#ifdef _WIN32
// The running executable's full path; empty when it cannot be read whole.
std::string ExePath();
// The running executable's file name without its extension: the title of its standard boxes.
std::string ProgramTitle();
#endif
