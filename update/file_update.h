// The file update of one update run: FileList.txt from the server, and every listed file that
// differs from the program folder's downloaded into a temporary file, in pieces of 65,536 bytes,
// checked (program files: code signature) and only then put in place. Pellmark's own executable
// arrives as its name followed by ".tmp". The platform's file operations come through
// TFileUpdatePlatform (file_update_platform_win32.cpp; fakes in tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "status_text_sink.h"
#include "wire.h"

// A file open for writing; closed by Close or when deleted.
class TWriteFile {
public:
    virtual ~TWriteFile() = default;
    // False unless all n bytes were written.
    virtual bool Write(const char* data, uint32_t n) = 0;
    virtual void Close() = 0;
};

class TFileUpdatePlatform {
public:
    virtual ~TFileUpdatePlatform() = default;
    // Size and last-write time of an existing file; 0 when it cannot be opened.
    virtual uint32_t GetLocalFileSize(const std::string& path) = 0;
    virtual int64_t GetFileWriteTime(const std::string& path) = 0;
    // Sets the last-write time alone; false when it could not be set.
    virtual bool SetFileWriteTime(const std::string& path, int64_t time) = 0;
    // Creates the file, or empties one of that name; null on failure.
    virtual std::unique_ptr<TWriteFile> CreateWriteFile(const std::string& path) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // Gives the file the name to, replacing a file of that name.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
    // The file's embedded code signature verifies and names the accepted publisher.
    virtual bool VerifyProgramFile(const std::string& path) = 0;
};

struct TFileUpdateContext {
    TUpdateConnection& Connection;
    TFileUpdatePlatform& Files;
    TStatusTextSink* Status; // may be null
    std::string AppDir;      // the program folder, with its trailing backslash
    std::string ExeName;     // the running executable's file name
};

// FILES_UNCHANGED, FILES_UPDATED or FILES_FAILED; bSelfUpdate tells whether the executable's
// ".tmp" arrived.
int RunFileUpdate(TFileUpdateContext& context, bool& bSelfUpdate);
