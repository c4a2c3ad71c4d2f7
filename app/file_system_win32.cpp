// The settings object's file operations on Windows.
#include <windows.h>

#include <algorithm>

#include "file_system.h"
#include "shared/win32_handle.h"

namespace {

// Carries the settings object's file steps over Win32 calls, with TUniqueHandle holding the open
// file through each return. ReadAll and WriteAll move the data in pieces, since one call takes a
// DWORD count and may move less than asked. IsMissingError is what separates an absent file from
// an unreadable one, both before and at the opening.
bool IsMissingError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

class TWin32FileSystem final : public TFileSystem {
public:
    TFileRead ReadAll(const std::string& path, std::string& bytes) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return IsMissingError(GetLastError()) ? TFileRead::Missing : TFileRead::Failed;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TFileRead::Missing;
        TUniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return IsMissingError(GetLastError()) ? TFileRead::Missing : TFileRead::Failed;
        bytes.clear();
        char buffer[4096];
        for (;;) {
            DWORD got = 0;
            if (!::ReadFile(file.Get(), buffer, sizeof(buffer), &got, nullptr)) return TFileRead::Failed;
            // A successful read of 0 bytes is the end of the file, so an empty file gives Read
            // with empty bytes.
            if (got == 0) return TFileRead::Read;
            bytes.append(buffer, got);
        }
    }

    bool WriteAll(const std::string& path, const std::string& bytes) override {
        TUniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        const char* next = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            // Pieces of at most 1 MiB keep the count within a DWORD: 2.5 MiB goes out as 1, 1 and
            // 0.5.
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1 << 20));
            DWORD written = 0;
            // Without the test for 0 written, left would stay the same and the loop would not end.
            if (!::WriteFile(file.Get(), next, chunk, &written, nullptr) || written == 0) return false;
            next += written;
            left -= written;
        }
        return FlushFileBuffers(file.Get()) != 0;
    }

    bool MoveReplacing(const std::string& from, const std::string& to) override {
        // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a
        // copy.
        return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    void Remove(const std::string& path) override { DeleteFileA(path.c_str()); }
};

} // namespace

TFileSystem& GetPlatformFileSystem() {
    static TWin32FileSystem files;
    return files;
}
