// Helpers for Win32 tests that need more than one process: a test program can start copies of
// itself in a named child role (WINE_CHILD), wait for them and read their exit codes.
#pragma once

#include <windows.h>

#include <string>

#include "shared/win32_handle.h"

using ChildMainFn = int (*)(int argc, char** argv);

struct ChildRegistration {
    ChildRegistration(const char* role, ChildMainFn fn);
};

// Defines the body of child role `role`; its return value is the child's exit code.
#define WINE_CHILD(role)                                                                                     \
    static int ChildMain_##role(int argc, char** argv);                                                      \
    static ChildRegistration childRegistration_##role(#role, ChildMain_##role);                              \
    static int ChildMain_##role([[maybe_unused]] int argc, [[maybe_unused]] char** argv)

// Runs the registered child named by "--child=ROLE" in argv[1]; false when argv names none.
bool RunChildRole(int argc, char** argv, int* exitCode);

std::string ExeDir();     // this program's folder, with a trailing backslash
std::string PindlePath(); // the Pindle.dll of this build, beside the test programs

// A process started with CreateProcessA (no application name when it is empty); killed on
// destruction if still running.
class TProcess {
public:
    // directory: the process's current folder; empty for this process's own.
    TProcess(const std::string& application, std::string commandLine, const std::string& directory = "");
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;
    bool Started() const { return m_process.Valid(); }
    DWORD ProcessId() const { return m_processId; }
    // The exit code, or -1 when the process did not end within timeoutMs.
    int Wait(DWORD timeoutMs = 30000);
    bool Running() const;

private:
    TUniqueHandle m_process;
    DWORD m_processId = 0;
};

// A child process running this program in a role.
class TChildProcess : public TProcess {
public:
    TChildProcess(const std::string& role, const std::string& args = "");
};

// Starts the child, waits for it and returns its exit code (-1 on time-out or failure).
int RunChild(const std::string& role, const std::string& args = "", DWORD timeoutMs = 30000);
