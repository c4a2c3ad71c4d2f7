// The file update's platform operations on Windows: file sizes and last-write times, the
// temporary file, the replace step and the code-signature check.
#pragma once

#include <cstdint>
#include <string>

#include "file_update.h"

// The size (32 bits) or last-write time (FILETIME as 64 bits) of an existing file opened for
// reading, sharing reading; 0 when it cannot be opened.
uint32_t GetLocalFileSize(const std::string& path);
int64_t GetFileWriteTime(const std::string& path);
// Sets the last-write time alone (creation and access times stay); true when it was set.
bool SetFileWriteTime(const std::string& path, int64_t time);

class TWin32FileUpdatePlatform final : public TFileUpdatePlatform {
public:
    // fingerprint: the accepted publisher (NormalizeFingerprint form); empty accepts no program file.
    explicit TWin32FileUpdatePlatform(std::string fingerprint) : m_fingerprint(std::move(fingerprint)) {}
    uint32_t GetLocalFileSize(const std::string& path) override;
    int64_t GetFileWriteTime(const std::string& path) override;
    bool SetFileWriteTime(const std::string& path, int64_t time) override;
    std::unique_ptr<TWriteFile> CreateWriteFile(const std::string& path) override;
    void RemoveFile(const std::string& path) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool VerifyProgramFile(const std::string& path) override;

private:
    std::string m_fingerprint;
};
