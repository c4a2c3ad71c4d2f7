// Child-process roles for multi-process Win32 tests.
#include "wine_child.h"

#include <cstring>
#include <map>

namespace {

std::map<std::string, ChildMainFn>& Roles() {
    static std::map<std::string, ChildMainFn> roles;
    return roles;
}

std::string ExePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

} // namespace

ChildRegistration::ChildRegistration(const char* role, ChildMainFn fn) {
    Roles()[role] = fn;
}

bool RunChildRole(int argc, char** argv, int* exitCode) {
    const char prefix[] = "--child=";
    if (argc < 2 || std::strncmp(argv[1], prefix, sizeof prefix - 1) != 0) return false;
    auto it = Roles().find(argv[1] + sizeof prefix - 1);
    *exitCode = it == Roles().end() ? 99 : it->second(argc - 1, argv + 1);
    return true;
}

std::string ExeDir() {
    std::string path = ExePath();
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string PindlePath() {
    return ExeDir() + "Pindle.dll";
}

TChildProcess::TChildProcess(const std::string& role, const std::string& args) {
    std::string cmd = "\"" + ExePath() + "\" --child=" + role + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        m_process.Reset(pi.hProcess);
        m_processId = pi.dwProcessId;
    }
}

TChildProcess::~TChildProcess() {
    if (m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), 5000);
    }
}

int TChildProcess::Wait(DWORD timeoutMs) {
    if (!m_process) return -1;
    if (WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process.Get(), &code);
    return static_cast<int>(code);
}

int RunChild(const std::string& role, const std::string& args, DWORD timeoutMs) {
    TChildProcess child(role, args);
    return child.Wait(timeoutMs);
}
