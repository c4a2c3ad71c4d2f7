// The file update's platform operations on Windows (see file_update_platform_win32.h).
#include <windows.h>

#include "app/file_system.h"
#include "code_signature_win32.h"
#include "file_update_platform_win32.h"
#include "shared/win32_handle.h"

namespace {

TUniqueHandle OpenForReading(const std::string& path) {
    return TUniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

class TWin32WriteFile final : public TWriteFile {
public:
    explicit TWin32WriteFile(TUniqueHandle file) : m_file(std::move(file)) {}
    bool Write(const char* data, uint32_t n) override {
        DWORD written = 0;
        return WriteFile(m_file.Get(), data, n, &written, nullptr) && written == n;
    }
    void Close() override { m_file.Reset(); }

private:
    TUniqueHandle m_file;
};

} // namespace

uint32_t GetLocalFileSize(const std::string& path) {
    const TUniqueHandle file = OpenForReading(path);
    if (!file) return 0;
    const DWORD size = GetFileSize(file.Get(), nullptr);
    return size == INVALID_FILE_SIZE ? 0 : size;
}

int64_t GetFileWriteTime(const std::string& path) {
    const TUniqueHandle file = OpenForReading(path);
    FILETIME time = {};
    if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &time)) return 0;
    return static_cast<int64_t>(static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
}

bool SetFileWriteTime(const std::string& path, int64_t time) {
    const TUniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    FILETIME value;
    value.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(time));
    value.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(time) >> 32);
    return SetFileTime(file.Get(), nullptr, nullptr, &value) != 0;
}

uint32_t TWin32FileUpdatePlatform::GetLocalFileSize(const std::string& path) {
    return ::GetLocalFileSize(path);
}

int64_t TWin32FileUpdatePlatform::GetFileWriteTime(const std::string& path) {
    return ::GetFileWriteTime(path);
}

bool TWin32FileUpdatePlatform::SetFileWriteTime(const std::string& path, int64_t time) {
    return ::SetFileWriteTime(path, time);
}

std::unique_ptr<TWriteFile> TWin32FileUpdatePlatform::CreateWriteFile(const std::string& path) {
    TUniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    return std::make_unique<TWin32WriteFile>(std::move(file));
}

void TWin32FileUpdatePlatform::RemoveFile(const std::string& path) {
    GetPlatformFileSystem().Remove(path);
}

bool TWin32FileUpdatePlatform::MoveReplacing(const std::string& from, const std::string& to) {
    return GetPlatformFileSystem().MoveReplacing(from, to);
}

bool TWin32FileUpdatePlatform::VerifyProgramFile(const std::string& path) {
    return VerifyCodeSignature(path, m_fingerprint);
}
