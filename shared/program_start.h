// How Pellmark and Driftel start each other (Win32 only, program_start_win32.cpp): CreateProcessA
// with the program file as application name and an empty command line, no security attributes,
// no inherited handles, creation flags 0, the caller's environment and current folder, and a
// zeroed STARTUPINFOA of size 68. Both returned handles are closed at once; nobody waits for
// the started program.
#pragma once

#include <string>

// True when the process was made.
bool StartProgramFile(const std::string& path);
