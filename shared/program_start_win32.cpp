// Starts a program file without waiting for it (see program_start.h).
#include <windows.h>

#include "program_start.h"
#include "win32_handle.h"

namespace {

constexpr DWORD kStartupInfoSize = 68;
static_assert(sizeof(STARTUPINFOA) == kStartupInfoSize, "the 32-bit STARTUPINFOA");

} // namespace

bool StartProgramFile(const std::string& path) {
    // Given, not absent: without a command line Windows would pass the application name as one.
    // CreateProcessA may write into the buffer, so it is a writable one.
    char commandLine[1] = {'\0'};
    STARTUPINFOA startup = {};
    startup.cb = kStartupInfoSize;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(path.c_str(), commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    TUniqueHandle process(info.hProcess);
    TUniqueHandle thread(info.hThread);
    return true;
}
