// The file operations behind the settings object's load and write-back: read a whole file, write
// a file and flush it to the disk, put one file in the place of another in one step, remove a file.
// The platform's set is in file_system_win32.cpp (Windows) or file_system_native.cpp (elsewhere);
// tests pass their own set to make single steps fail.
#pragma once

#include <string>

enum class TFileRead { Read, Missing, Failed };

class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    // The file's whole content into bytes. Missing when no file of that name exists (a folder
    // counts as none), Failed when one exists but cannot be read.
    virtual TFileRead ReadAll(const std::string& path, std::string& bytes) = 0;
    // Creates the file or empties an existing one, writes all bytes and flushes them to the disk.
    // False on any failure; the file may then be left partly written.
    virtual bool WriteAll(const std::string& path, const std::string& bytes) = 0;
    // Puts the file from in the place of to in one step, replacing to when it exists.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
    // Removes a file; a missing one is no failure.
    virtual void Remove(const std::string& path) = 0;
};

// The platform's file operations.
TFileSystem& GetPlatformFileSystem();
