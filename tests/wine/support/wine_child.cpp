// Child-process roles for multi-process Win32 tests.
#include "wine_child.h"

#include <cstring>
#include <map>

#include "shared/exe_path.h"

namespace {

// Lets a test program start copies of itself and run a registered function in them.
// ChildRegistration objects fill the role map during static initialisation, RunChildRole looks up
// the role given in argv[1], and TChildProcess starts the copy and collects its exit code. The map
// is a function-local static, so it exists for the first registration, in whatever order the
// source files are initialised.
std::map<std::string, ChildMainFn>& Roles() {
    static std::map<std::string, ChildMainFn> roles;
    return roles;
}

} // namespace

ChildRegistration::ChildRegistration(const char* role, ChildMainFn fn) {
    Roles()[role] = fn;
}

bool RunChildRole(int argc, char** argv, int* exitCode) {
    const char prefix[] = "--child=";
    if (argc < 2 || std::strncmp(argv[1], prefix, sizeof prefix - 1) != 0) return false;
    // sizeof prefix counts the closing NUL, so 9 - 1 = 8 characters are skipped to reach the role
    // name; an unregistered role gives exit code 99.
    auto it = Roles().find(argv[1] + sizeof prefix - 1);
    *exitCode = it == Roles().end() ? 99 : it->second(argc - 1, argv + 1);
    return true;
}

std::string ExeDir() {
    return FolderOfPath(ExePath());
}

std::string PindlePath() {
    return ExeDir() + "Pindle.dll";
}

TProcess::TProcess(const std::string& application, std::string commandLine, const std::string& directory) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (CreateProcessA(application.empty() ? nullptr : application.c_str(), commandLine.data(), nullptr,
                       nullptr, FALSE, 0, nullptr, directory.empty() ? nullptr : directory.c_str(), &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        m_process.Reset(pi.hProcess);
        m_processId = pi.dwProcessId;
    }
}

TProcess::~TProcess() {
    if (Running()) {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), 5000);
    }
}

int TProcess::Wait(DWORD timeoutMs) {
    if (!m_process) return -1;
    if (WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process.Get(), &code);
    return static_cast<int>(code);
}

bool TProcess::Running() const {
    return m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

TChildProcess::TChildProcess(const std::string& role, const std::string& args)
    : TProcess("", "\"" + ExePath() + "\" --child=" + role + (args.empty() ? "" : " " + args)) {}

int RunChild(const std::string& role, const std::string& args, DWORD timeoutMs) {
    TChildProcess child(role, args);
    return child.Wait(timeoutMs);
}
