// Driftel.exe: WinMain and the Windows side of its few operations. No window, no message loop.
#include <windows.h>

#include "driftel.h"
#include "shared/exception_box.h"
#include "shared/exe_path.h"
#include "shared/file_age.h"
#include "shared/program_start.h"

namespace {

class TWin32DriftelPlatform final : public TDriftelPlatform {
public:
    std::string OwnPath() override { return ExePath(); }
    bool IsFile(const std::string& path) override { return FileExists(path); }
    bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()) != FALSE; }
    bool IsAbsent(const std::string& path) override {
        // Only "not found" counts: a file that cannot be examined is not taken for a gap.
        return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    void Rename(const std::string& from, const std::string& to) override {
        MoveFileA(from.c_str(), to.c_str());
    }
    void Start(const std::string& path) override { StartProgramFile(path); }
    void Pause(uint32_t ms) override { Sleep(ms); }
    void ShowException(const std::string& text) override { ShowExceptionBox(text); }
};

} // namespace

// The arguments, the command line among them, are not used.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    TWin32DriftelPlatform platform;
    return RunDriftel(platform);
}
