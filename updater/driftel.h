// Driftel's run: puts a downloaded main program "Pellmark.exe.tmp" in the place of the old
// "Pellmark.exe" once the old one has ended (or in the empty place that a failed rename left),
// deletes the old update notes "Readme.rtf" and starts the new program. Ten tries two seconds
// apart, each ending in the sleep, so Driftel lives about 20 seconds whether or not a swap
// happened. Portable: the platform's few operations come through TDriftelPlatform
// (driftel_win32.cpp for Windows, fakes in the tests).
#pragma once

#include <cstdint>
#include <string>

constexpr int kDriftelTries = 10;
constexpr uint32_t kDriftelTryGapMs = 2000;

class TDriftelPlatform {
public:
    virtual ~TDriftelPlatform() = default;
    // The running executable's full path; empty when it cannot be read.
    virtual std::string OwnPath() = 0;
    // Found as a file, not as a folder, and its last-write time can be read.
    virtual bool IsFile(const std::string& path) = 0;
    // Fails while a running program was started from the file, and when there is no file.
    virtual bool Delete(const std::string& path) = 0;
    // Nothing of that name, file or folder, is there.
    virtual bool IsAbsent(const std::string& path) = 0;
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Starts the program file; nobody waits for it.
    virtual void Start(const std::string& path) = 0;
    virtual void Pause(uint32_t ms) = 0;
    // The standard exception box; returns once the user has confirmed it.
    virtual void ShowException(const std::string& text) = 0;
};

// The whole run; returns the exit code, which is always 0. An exception ends the tries and is
// shown in the exception box (with an empty text when it has none).
int RunDriftel(TDriftelPlatform& platform);
